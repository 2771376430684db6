/*
 * Loads and saves the connection settings of the promotions service as text parameters, one key
 * per field. Both functions must keep the same keys and text forms, as what one writes the other
 * reads back.
 */
#include "backoffice/registrations/promotions/scanntech_settings.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::backoffice {

namespace db = platform::db;

TConfigScannTech LeConfigScannTech(db::Connection &conexao)
{
    // Spaces around a stored value are dropped for every key, so a pasted address or number still
    // works.
    auto le = [&](const char *chave) {
        return shared::LeParametro(conexao, QString::fromLatin1(chave)).trimmed();
    };
    TConfigScannTech c;
    c.url = le("SCANNTECH_URL");
    c.usuario = le("SCANNTECH_USUARIO");
    c.senha = shared::LeSenhaParametro(le("SCANNTECH_SENHA"));
    // Text that is not a number, or is missing, gives 0 without an error; the same holds for shop
    // and till.
    c.empresa = le("SCANNTECH_EMPRESA").toInt();
    c.loja = le("SCANNTECH_LOJA").toInt();
    c.caixa = le("SCANNTECH_CAIXA").toInt();
    // Exactly "S" turns batch sending on; an empty value or "s" leaves it off.
    c.envioLote = le("SCANNTECH_ENVIO_LOTE") == QStringLiteral("S");
    c.caBundle = le("SCANNTECH_CA_BUNDLE");
    return c;
}

void GravaConfigScannTech(db::Connection &conexao, const TConfigScannTech &c)
{
    db::Transaction tr(conexao);
    auto grava = [&](const char *chave, const QString &valor, const char *descricao) {
        // Each write joins the transaction opened above, so an exception before the commit does
        // not leave half of the settings changed.
        shared::GravaParametroTransacao(conexao, tr, QString::fromLatin1(chave), valor,
                                        QString::fromUtf8(descricao));
    };
    grava("SCANNTECH_URL", c.url.trimmed(), "Endereço do serviço de promoções ScannTech");
    grava("SCANNTECH_USUARIO", c.usuario.trimmed(), "Usuário do serviço de promoções ScannTech");
    // The password is not trimmed, unlike the other texts, because a space may be part of it. It
    // is protected before it reaches the table.
    grava("SCANNTECH_SENHA", shared::ProtegeSegredo(c.senha), "Senha do serviço de promoções ScannTech");
    grava("SCANNTECH_EMPRESA", QString::number(c.empresa), "Código da empresa no serviço ScannTech");
    grava("SCANNTECH_LOJA", QString::number(c.loja), "Código da loja no serviço ScannTech");
    grava("SCANNTECH_CAIXA", QString::number(c.caixa), "Número do caixa no serviço ScannTech");
    grava("SCANNTECH_ENVIO_LOTE", c.envioLote ? QStringLiteral("S") : QStringLiteral("N"),
          "Envio de vendas em lote ao serviço ScannTech");
    grava("SCANNTECH_CA_BUNDLE", c.caBundle.trimmed(), "Autoridades certificadoras do serviço ScannTech");
    tr.commit();
}

} // namespace tavil::backoffice
