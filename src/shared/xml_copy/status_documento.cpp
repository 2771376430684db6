/*
 * Builds the fixed-width status text of a summary line: the code is normalised, looked up for its
 * model and put in front of its meaning.
 */
#include "shared/xml_copy/status_documento.h"

#include <QStringList>

namespace tavil::shared {

namespace {

// Expects a code already trimmed and upper-cased. An empty code is "Pendente" only for model "55";
// for "59" it falls through to "Outros", as does any code of an unknown model.
QString Descricao(const QString &codigo, const QString &modelo)
{
    if (modelo == QLatin1String("55")) {
        if (codigo.isEmpty())
            return QStringLiteral("Pendente");
        if (QStringList{QStringLiteral("100"), QStringLiteral("150")}.contains(codigo))
            return QStringLiteral("Autorizado");
        if (QStringList{QStringLiteral("101"), QStringLiteral("151"), QStringLiteral("155"),
                        QStringLiteral("135")}
                .contains(codigo))
            return QStringLiteral("Cancelado");
        if (QStringList{QStringLiteral("102"), QStringLiteral("110"), QStringLiteral("301"),
                        QStringLiteral("302"), QStringLiteral("303")}
                .contains(codigo))
            return QStringLiteral("Inutilizado/Denegado");
    } else if (modelo == QLatin1String("59")) {
        if (codigo == QLatin1String("06000"))
            return QStringLiteral("Autorizado");
        if (codigo == QLatin1String("07000"))
            return QStringLiteral("Cancelado");
        if (codigo == QLatin1String("00000"))
            return QStringLiteral("Pendente");
    }
    return QStringLiteral("Outros");
}

} // namespace

QString DescricaoStatusDocumento(const QString &status, const QString &modelo)
{
    const QString codigo = status.trimmed().toUpper();
    const QString descricao = Descricao(codigo, modelo.trimmed());
    const QString texto = codigo.isEmpty() ? descricao : codigo + QStringLiteral(" - ") + descricao;
    // The final `true` cuts a longer text, so the next column stays in place: "100 - Autorizado"
    // has 16 characters and gets 14 blanks.
    return texto.leftJustified(30, QLatin1Char(' '), true);
}

} // namespace tavil::shared
