#include "framework/Application.h"
#include "framework/Text.h"
#include "order/OrderWindow.h"

namespace Module1 {

QString Capitalise(const QString& text) {
    // Only the first character keeps a capital; the rest is lower case, 1,000 characters at most.
    QString work = fw::Uppercase(fw::Left(text, 1)) + fw::Lowercase(fw::Mid(text, 2, 1000));
    work = fw::LTrim(fw::Trim(work));

    // A blank or a hyphen raises the character after it; the last two places are not looked at.
    for (int i = 1; i <= fw::Len(work) - 2; ++i) {
        const QString c = fw::Mid(work, i, 1);
        if (c == u' ' || c == u'-')
            work = fw::Left(work, i) + fw::Uppercase(fw::Mid(work, i + 1, 1)) + fw::Mid(work, i + 2, 1000);
        fw::DoEvents();
    }
    return work;
}

} // namespace Module1
