#pragma once
// A replaceable service: the program runs on the real one, tests install a scripted fake.
// Each interface I provides its real implementation by specialising DefaultOf<I>().

namespace qx3 {

template <class I>
I& DefaultOf();

template <class I>
class Seam {
public:
    // The installed implementation, else the real one.
    static I& Get() { return Installed() ? *Installed() : DefaultOf<I>(); }
    // Installs an implementation (nullptr restores the real one) and returns the previous one,
    // so a nested fake can put back exactly what it replaced. The caller keeps ownership.
    static I* Install(I* implementation) {
        I* previous = Installed();
        Installed() = implementation;
        return previous;
    }

private:
    static I*& Installed() {
        static I* current = nullptr;
        return current;
    }
};

} // namespace qx3
