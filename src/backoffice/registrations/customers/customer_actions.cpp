/*
 * Builds the address of a map search from a service base, an encoded street query and a view
 * suffix, keeping no state.
 */
#include "backoffice/registrations/customers/customer_actions.h"

#include <QUrl>

#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

QString EnderecoMapaCliente(const QString &servico, const QString &vista, const QString &tipo,
                            const QString &logradouro, const QString &numero, const QString &municipio,
                            const QString &uf)
{
    QString base = servico.trimmed();
    // Adds the slash only when it is missing; an empty service stays empty, so the result then
    // starts with "maps?".
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString consulta = tipo.trimmed() + QLatin1Char(' ') + shared::TrocaAcentos(logradouro.trimmed()) +
                             QStringLiteral(", ") + numero.trimmed() + QStringLiteral(", ") +
                             shared::TrocaAcentos(municipio.trimmed()) + QLatin1Char('-') + uf.trimmed();
    // Only the query is encoded; the view suffix goes in as it is, so its own separators stay
    // intact.
    return base + QStringLiteral("maps?f=q&source=s_q&hl=pt-BR&geocode=&q=") +
           QString::fromLatin1(QUrl::toPercentEncoding(consulta)) + vista.trimmed();
}

} // namespace tavil::backoffice
