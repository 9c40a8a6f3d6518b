#include "Platform/FnLock.h"

#include "Platform/Linux/SysfsFolder.h"

namespace Platform {

std::optional<QByteArray> FnLock::attribute() const
{
    const SysfsFolder root(m_root);
    for (const std::string& device : root.entries()) {
        if (std::optional<QByteArray> text = root.read(device + "/fn_lock"))
            return text;
    }
    return std::nullopt;
}

} // namespace Platform
