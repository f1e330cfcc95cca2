#pragma once

#include <QByteArray>

#include <string>

namespace pelto::platform {

// The text of a file from outside (a shortcut, a bookmark file, an imported group) as UTF-8:
// files written by other programs are often in the Windows Western code page, which is taken
// when the bytes are not valid UTF-8.
std::string outsideFileText(const QByteArray& bytes);

}  // namespace pelto::platform
