/*
 * Gathers the e-mail addresses of a browse list's rows into one ";"-separated text and turns that
 * text into a mail link. Column positions are looked up once, then each row adds its own address
 * fields and, in the customer and supplier modules, the contacts that the routines of
 * email_lists.h read from the database. The count covers only the rows' own fields, so the text
 * may hold addresses that the count does not show.
 */
#include "shared/routines/messaging/email_broadcast.h"

#include <QUrl>

#include "platform/dataset/client_dataset.h"
#include "shared/routines/messaging/email_lists.h"

namespace tavil::shared {

namespace {

void acrescenta(EmailsDaLista &resultado, const QVariant &valor)
{
    const QString email = valor.toString();
    if (email.trimmed().isEmpty())
        return;
    // The search must run before the append below, or the address would find itself and never be
    // counted.
    if (!resultado.lista.contains(email))
        ++resultado.quantidade;
    resultado.lista += email.trimmed() + QLatin1Char(';');
}

} // namespace

EmailsDaLista ColetaEmailsDaLista(const platform::dataset::ClientDataSet &dados,
                                  platform::db::Connection &conexao, const QString &modulo,
                                  const std::function<bool()> &continua)
{
    EmailsDaLista resultado;
    const auto indice = [&dados](const QString &nome) {
        const platform::dataset::Field *campo = dados.findField(nome);
        // -1 marks a column the list lacks; the loop then skips that source instead of failing.
        return campo ? campo->index() : -1;
    };
    const int email = indice(modulo == QLatin1String("FUNCIONARIOS") ? QStringLiteral("EMAIL")
                                                                     : QStringLiteral("EMAIL_CONT"));
    const int adicional = indice(QStringLiteral("EMAIL_ADIC"));
    const int cliente = modulo == QLatin1String("CLIENTES") ? indice(QStringLiteral("ID_CLIENTE")) : -1;
    const int fornecedor = modulo == QLatin1String("FORNECEDORES") ? indice(QStringLiteral("ID_FORNEC")) : -1;

    for (int linha = 0; linha < dados.recordCount(); ++linha) {
        if (continua && !continua()) {
            resultado.interrompida = true;
            return resultado;
        }
        if (email >= 0)
            acrescenta(resultado, dados.valueAt(linha, email));
        if (adicional >= 0)
            acrescenta(resultado, dados.valueAt(linha, adicional));
        // `false` leaves out the customer's own addresses, which the row's fields have already
        // given.
        if (cliente >= 0)
            EmailsCliente(resultado.lista, conexao, false, dados.valueAt(linha, cliente).toInt());
        if (fornecedor >= 0)
            EmailsContatosFornecedor(resultado.lista, conexao, dados.valueAt(linha, fornecedor).toInt());
    }
    return resultado;
}

QString LinkEmailDaLista(const QString &lista)
{
    // The limit applies to the text before encoding, so the finished link may be longer than 1,024
    // characters.
    if (lista.size() <= 1024)
        return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(lista, "@;"));
    return QStringLiteral("mailto:< Selecione este campo e tecle Ctrl+V > ?cc=") +
           QStringLiteral(" &subject=&body=");
}

} // namespace tavil::shared
