// The suite's user and group files, read through nss_wrapper by every process that acts as a
// test user, are given to those users as readable copies before the first lookup: the sources
// may lie where other users cannot enter (a clone in a 0700 temporary folder or in root's home).
// Only root acts as other users; the copies go when the program ends.
#include <cstdlib>
#include <memory>

#include <unistd.h>

#include "Unprivileged.h"

namespace {

class SharedKnownUsers {
public:
    SharedKnownUsers() {
        const std::vector<std::string> files = qx3::test::KnownUsersFiles();
        if (::geteuid() != 0 || files.size() != 2)
            return;
        m_copies = std::make_unique<qx3::test::ReadableCopies>();
        ::setenv("NSS_WRAPPER_PASSWD", m_copies->Copy(files[0], "passwd").c_str(), 1);
        ::setenv("NSS_WRAPPER_GROUP", m_copies->Copy(files[1], "group").c_str(), 1);
    }
    ~SharedKnownUsers() {
        // A child that ends by returning leaves them to the program.
        if (::getpid() != m_owner)
            (void)m_copies.release();
    }
    SharedKnownUsers(const SharedKnownUsers&) = delete;
    SharedKnownUsers& operator=(const SharedKnownUsers&) = delete;

private:
    pid_t m_owner = ::getpid();
    std::unique_ptr<qx3::test::ReadableCopies> m_copies;
};

const SharedKnownUsers kKnownUsers;

} // namespace
