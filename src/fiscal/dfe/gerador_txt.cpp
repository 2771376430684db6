// The TXT image of the tag writer: records copied from the template as groups open, placeholders
// filled as fields are written, and the finishing pass that leaves one clean line per record.
#include "fiscal/dfe/gerador.h"

#include <QRegularExpression>

namespace tavil::fiscal {

namespace {

const QChar kFimCampo(u'\u00A8'); // "¨" ends a placeholder

// Only the empty piece after the final "\r" is dropped, so blank records in the middle survive and
// an empty text gives an empty list.
QStringList linhas(const QString &texto)
{
    QStringList l = texto.split(QLatin1Char('\r'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Ends every record with "\r", the last one too, so that the next record gtNivel appends starts on
// its own line.
QString junta(const QStringList &l)
{
    QString s;
    for (const QString &x : l)
        s += x + QLatin1Char('\r');
    return s;
}

} // namespace

void TGerador::gtNivel(const QString &ID)
{
    if (LayoutArquivoTXT.isEmpty())
        return;
    // Set even for an empty ID, so gtCampo stops filling the records of the previous level.
    IDNivel = ID.toUpper();
    if (ID.isEmpty())
        return;
    const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    for (const QString &linha : LayoutArquivoTXT) {
        if (linha.toUpper().contains(marca))
            ArquivoFormatoTXT += linha + QLatin1Char('\r');
    }
}

void TGerador::gtCampo(const QString &Tag, const QString &ConteudoProcessado)
{
    if (LayoutArquivoTXT.isEmpty())
        return;
    const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    const QString marcador = QLatin1Char('|') + Tag.trimmed().toUpper() + kFimCampo;
    QStringList l = linhas(ArquivoFormatoTXT);
    for (QString &linha : l) {
        if (!linha.contains(marca))
            continue;
        const qsizetype p = linha.toUpper().indexOf(marcador);
        if (p < 0)
            continue;
        // The ending mark goes with the placeholder: "|nItem¨" given 3 becomes "|3", and a later
        // nItem passes over this record to a newer copy.
        linha.replace(p, marcador.size(), QLatin1Char('|') + ConteudoProcessado);
    }
    ArquivoFormatoTXT = junta(l);
}

// Must run after the last gtCampo, since it removes the level marks and placeholders that gtCampo
// searches for.
void TGerador::gtAjustarRegistros(const QString &ID)
{
    if (LayoutArquivoTXT.isEmpty())
        return;
    QStringList marcadores;
    static const QRegularExpression reMarcador(QStringLiteral("\\|[^|\u00A8]*\u00A8"));
    for (const QString &linha : LayoutArquivoTXT) {
        auto it = reMarcador.globalMatch(linha);
        while (it.hasNext()) {
            const QString m = it.next().captured(0);
            if (!marcadores.contains(m))
                marcadores << m;
        }
    }
    QStringList saida;
    for (QString linha : linhas(ArquivoFormatoTXT)) {
        // Compared before any replacement below, because an untouched record is recognised by
        // being identical to its template line.
        if (linha.contains(kFimCampo) && LayoutArquivoTXT.contains(linha))
            continue; // a record with no field filled
        const qsizetype pid = linha.indexOf(QLatin1String("^ID^"));
        if (pid > 0)
            linha.replace(pid, 4, ID);
        // Unfilled placeholders shrink to their bar, keeping the column count: "|3|xProd¨|"
        // becomes "|3||".
        for (const QString &m : marcadores) {
            const qsizetype p = linha.indexOf(m);
            if (p >= 0)
                linha.replace(p, m.size(), QStringLiteral("|"));
        }
        // Without a ">" the index is -1 and mid(0) keeps the whole line.
        const qsizetype fimMarca = linha.indexOf(QLatin1Char('>'));
        linha = linha.mid(fimMarca + 1).trimmed();
        const qsizetype barra = linha.indexOf(QLatin1Char('|'));
        const QString registro = barra >= 0 ? linha.left(barra) : linha;
        // A record name of three or more characters ending in a non-digit gets its last letter
        // lowered: "C02A" becomes "C02a", while "H01" stays.
        if (registro.size() > 2 && registro.compare(QLatin1String("NOTA FISCAL"), Qt::CaseInsensitive) != 0 &&
            !registro.back().isDigit()) {
            const qsizetype ultima = registro.size() - 1;
            linha[ultima] = linha[ultima].toLower();
        }
        saida << linha;
    }
    ArquivoFormatoTXT = saida.join(QStringLiteral("\r\n"));
    if (!saida.isEmpty())
        ArquivoFormatoTXT += QStringLiteral("\r\n");
}

} // namespace tavil::fiscal
