/*
 * Makes the library's type-ahead box when asked for its class name, and nothing for any other
 * name.
 */
#include "NimbletypeLibrary.h"

#include "oTypeAheadBox.h"

namespace Nimbletype {

QWidget* NimbletypeLibrary::CreateInstance(const QString& className, QWidget* parent) {
    if (className == QLatin1String(kTypeAheadBoxClassName))
        return new oTypeAheadBox(parent);
    return nullptr;
}

} // namespace Nimbletype
