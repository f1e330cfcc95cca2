#pragma once

#include <QList>
#include <QObject>
#include <QtGlobal>

namespace pelto::test {

// The one part of the given type inside a window (a feature's controller, a bar, the page area),
// found the way the window holds it: as a child. A window without exactly one such part is a
// broken fixture, and the test run stops there.
template <class Part>
Part& part(const QObject& window)
{
    const QList<Part*> found = window.findChildren<Part*>();
    if (found.size() != 1)
        qFatal("%s: %d parts of the asked type", qPrintable(window.objectName()), int(found.size()));
    return *found.first();
}

}  // namespace pelto::test
