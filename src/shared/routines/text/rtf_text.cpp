#include "shared/routines/text/rtf_text.h"

#include <vector>

#include "platform/core/cp1252.h"

namespace tavil::shared {

namespace {

struct GroupState
{
    bool skip = false;   // inside a destination whose text is not shown
    int unicodeSkip = 1; // characters that follow "\uN" as its fallback
};

bool isSkippedDestination(const QString &word)
{
    static const char *const names[] = {
        "fonttbl", "colortbl",  "stylesheet",        "info",      "pict",      "object",    "header",
        "footer",  "listtable", "listoverridetable", "generator", "themedata", "datastore", "latentstyles",
        "rsidtbl", "xmlnstbl"};
    for (const char *n : names) {
        if (word == QLatin1String(n))
            return true;
    }
    return false;
}

} // namespace

QString rtfToPlainText(const QString &rtf)
{
    if (!rtf.trimmed().startsWith(QLatin1String("{\\rtf")))
        return rtf;
    QString out;
    std::vector<GroupState> stack{GroupState{}};
    int pendingSkip = 0; // fallback characters still to drop after "\uN"
    const qsizetype n = rtf.size();
    auto emit = [&](QChar c) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (!stack.back().skip)
            out += c;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            stack.push_back(stack.back());
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (stack.size() > 1)
                stack.pop_back();
            ++i;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            emit(c);
            ++i;
            continue;
        }
        // A control sequence.
        if (i + 1 >= n)
            break;
        const QChar next = rtf[i + 1];
        if (next == QLatin1Char('\\') || next == QLatin1Char('{') || next == QLatin1Char('}')) {
            emit(next);
            i += 2;
            continue;
        }
        if (next == QLatin1Char('*')) { // an optional destination the reader does not know
            stack.back().skip = true;
            i += 2;
            continue;
        }
        if (next == QLatin1Char('\'')) {
            const QString hex = rtf.mid(i + 2, 2);
            bool ok = false;
            const int code = hex.toInt(&ok, 16);
            if (ok) {
                const QString decoded = platform::fromCp1252(QByteArray(1, char(code)));
                for (const QChar d : decoded)
                    emit(d);
            }
            i += 4;
            continue;
        }
        if (!next.isLetter()) { // other control symbols ("\~", "\-", "\_"...)
            if (next == QLatin1Char('~'))
                emit(QChar(0xA0));
            i += 2;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && rtf[j].isLetter())
            ++j;
        const QString word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && (rtf[k] == QLatin1Char('-') || rtf[k].isDigit())) {
            ++k;
            while (k < n && rtf[k].isDigit())
                ++k;
        }
        const QString param = rtf.mid(j, k - j);
        if (k < n && rtf[k] == QLatin1Char(' '))
            ++k;
        i = k;
        if (isSkippedDestination(word)) {
            stack.back().skip = true;
        } else if (word == QLatin1String("par") || word == QLatin1String("line")) {
            if (!stack.back().skip)
                out += QStringLiteral("\r\n");
        } else if (word == QLatin1String("tab")) {
            emit(QLatin1Char('\t'));
        } else if (word == QLatin1String("uc")) {
            stack.back().unicodeSkip = param.toInt();
        } else if (word == QLatin1String("u")) {
            int code = param.toInt();
            if (code < 0)
                code += 65536;
            emit(QChar(char16_t(code)));
            pendingSkip = stack.back().unicodeSkip;
        }
    }
    while (out.endsWith(QLatin1String("\r\n")))
        out.chop(2);
    return out;
}

QString LeTextoCampoRTF(const QString &valorCampo, bool achata, int tamanhoMaximo)
{
    QString texto = rtfToPlainText(valorCampo).trimmed();
    if (achata) {
        texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
        texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    if (tamanhoMaximo > 0)
        texto = texto.trimmed().left(tamanhoMaximo);
    return texto;
}

} // namespace tavil::shared
