/*
 * Builds the JSON text that registers the store with the tax-data service from the first row of
 * V_EMITENTE, and reads the store's e-mail on its own. The object is joined from MembroJson
 * pieces, which escape the values and keep the members in the order written here.
 */
#include "backoffice/registrations/taxdata/imendes_cadastro.h"

#include <QList>

#include "backoffice/registrations/taxdata/imendes_client.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

QByteArray MontaCadastroClienteIMendes(platform::db::Connection &conexao,
                                       const std::optional<TRevendaIMendes> &revenda)
{
    platform::db::Query q(conexao);
    // In SQL a null part makes the whole concatenation null, so FONE needs both the area code and
    // the number to be non-null.
    q.setSql(QStringLiteral(
        "select CNPJ, NOME, CONTATO, END_CEP, END_NUMERO, END_BAIRRO, CIDADE, UF, EMAIL_CONT, "
        "DDD_COMER||' '||FONE_COMER as FONE, END_TIPO||' '||END_LOGRAD|| case when END_COMPLE <> '' "
        "then END_COMPLE else '' end as ENDERECO from V_EMITENTE"));
    q.open();
    // Reads a column by name from the current row. Without a store it gives an empty text, so the
    // members are still written.
    const auto c = [&](const char *n) {
        return q.eof() ? QString() : q.field(QString::fromLatin1(n)).asString().trimmed();
    };
    // MembroJson writes text values, so the count and the fees go out quoted, as "0" and "0.00",
    // not as JSON numbers.
    QList<QByteArray> m = {MembroJson(QStringLiteral("cnpjcpf"), shared::ApenasNumeros(c("CNPJ"))),
                           MembroJson(QStringLiteral("razaosocial"), c("NOME")),
                           MembroJson(QStringLiteral("endereco"), c("ENDERECO")),
                           MembroJson(QStringLiteral("nro"), c("END_NUMERO")),
                           MembroJson(QStringLiteral("bairro"), c("END_BAIRRO")),
                           MembroJson(QStringLiteral("cidade"), c("CIDADE")),
                           MembroJson(QStringLiteral("uf"), c("UF")),
                           MembroJson(QStringLiteral("cep"), c("END_CEP")),
                           MembroJson(QStringLiteral("fone"), c("FONE")),
                           MembroJson(QStringLiteral("responsavel"), c("CONTATO")),
                           MembroJson(QStringLiteral("email"), c("EMAIL_CONT")),
                           MembroJson(QStringLiteral("nro_cnpj"), QStringLiteral("0")),
                           MembroJson(QStringLiteral("valorimplantacao"), QStringLiteral("0.00")),
                           MembroJson(QStringLiteral("valormensalidade"), QStringLiteral("0.00")),
                           MembroJson(QStringLiteral("status"), QStringLiteral("N"))};
    // The reseller is a nested object, which MembroJson cannot produce, so its braces and commas
    // are written by hand; its values are still escaped.
    if (revenda) {
        m << "\"revenda\": {" + MembroJson(QStringLiteral("cnpjcpf"), revenda->cnpj) + ", " +
                 MembroJson(QStringLiteral("nome"), revenda->nome) + ", " +
                 MembroJson(QStringLiteral("fone"), revenda->fone) + ", " +
                 MembroJson(QStringLiteral("email"), revenda->email) + "}"
          << MembroJson(QStringLiteral("observacao"), QString());
    }
    // join puts commas only between members, with or without the reseller.
    return "{" + m.join(", ") + "}";
}

QString EmailEmitenteIMendes(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select EMAIL_CONT from V_EMITENTE"));
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

} // namespace tavil::backoffice
