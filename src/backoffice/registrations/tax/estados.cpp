/*
 * Moves optional form values to and from query parameters and fields, keeping "not filled" apart
 * from zero, and words the two messages for missing fields.
 */
#include "backoffice/registrations/tax/estados.h"

#include "platform/db/query.h"

namespace tavil::backoffice {

void VinculaValor(platform::db::Query &query, const QString &parametro, const ValorOpcional &valor,
                  bool zeroQuandoVazio)
{
    auto &p = query.param(parametro);
    if (valor)
        p.setCurrency(*valor);
    else if (zeroQuandoVazio)
        p.setCurrency(platform::Currency());
    else
        p.setNull();
}

void VinculaTexto(platform::db::Query &query, const QString &parametro, const QString &valor)
{
    auto &p = query.param(parametro);
    // Trimming serves the test alone; a filled text is bound with its outer spaces.
    if (valor.trimmed().isEmpty())
        p.setNull();
    else
        p.setString(valor);
}

ValorOpcional LeValor(const platform::db::Query &query, const QString &campo)
{
    const auto f = query.field(campo);
    // Tested first so that NULL is not read as an amount of zero.
    if (f.isNull())
        return std::nullopt;
    return f.asCurrency();
}

QString CampoObrigatorio(const QString &campo)
{
    return QStringLiteral("Campo %1 deve ser preenchido.").arg(campo);
}

QString CampoNaoSelecionado(const QString &campo)
{
    return QStringLiteral("Campo %1 deve ser selecionado.").arg(campo);
}

} // namespace tavil::backoffice
