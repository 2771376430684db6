#include "pos/payments/wallets/shipay_store.h"

#include <exception>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/front_tills.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::pos::shipay {

namespace {

constexpr int kModuloCfe = 33;
const QString kDias = QStringLiteral("SHIPAY_DIAS_VENC_PARC");

} // namespace

TChavesShiPay LeChavesShiPay(platform::db::Connection &conexao, int idCaixa)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select CLIENT_ID, ACCESS_KEY, SECRET_KEY from TB_SHIPAY_API where "
                                         "ID_CAIXA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCaixa);
    q.open();
    if (q.eof())
        return {};
    return {q.field(QStringLiteral("CLIENT_ID")).asString(), q.field(QStringLiteral("ACCESS_KEY")).asString(),
            shared::LeSegredo(q.field(QStringLiteral("SECRET_KEY")).asString())};
}

bool GravaChavesShiPay(platform::db::Connection &conexao, int idCaixa, const TChavesShiPay &chaves)
{
    {
        platform::db::Transaction t(conexao);
        platform::db::Query q(
            conexao,
            QStringLiteral("update or insert into TB_SHIPAY_API (ID_CAIXA, CLIENT_ID, ACCESS_KEY, "
                           "SECRET_KEY) values (:ID, :CLIENT_ID, :ACCESS_KEY, :SECRET_KEY) "
                           "matching (ID_CAIXA)"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(idCaixa);
        q.param(QStringLiteral("CLIENT_ID")).setString(chaves.clientId);
        q.param(QStringLiteral("ACCESS_KEY")).setString(chaves.accessKey);
        q.param(QStringLiteral("SECRET_KEY")).setString(shared::ProtegeSegredo(chaves.secretKey));
        q.execute();
        t.commit();
    }
    if (chaves.accessKey.trimmed().isEmpty() || chaves.secretKey.trimmed().isEmpty())
        return false;
    if (shared::RecursoJaUsado(conexao, shared::trec154_NFCe_ShiPay))
        return false;
    shared::RegistraUsoRecurso(kModuloCfe, shared::trec154_NFCe_ShiPay, 1);
    return true;
}

QString LeDiasVencimentoShiPay(platform::db::Connection &conexao)
{
    const QString dias = shared::LeParametro(conexao, kDias).trimmed();
    bool ok = false;
    dias.toInt(&ok);
    return ok ? dias : QStringLiteral("1");
}

void GravaDiasVencimentoShiPay(platform::db::Connection &conexao, const QString &dias)
{
    shared::GravaParametro(conexao, kDias, dias,
                           QStringLiteral("Dias para vencimento contas a receber de vendas Shipay"), 0, true);
}

QString DescricaoStatusShiPay(const QString &status)
{
    if (status == QLatin1String("approved"))
        return QStringLiteral("Aprovado");
    if (status == QLatin1String("reject"))
        return QStringLiteral("Rejeitado");
    if (status == QLatin1String("cancelled"))
        return QStringLiteral("Cancelado");
    if (status == QLatin1String("refunded"))
        return QStringLiteral("Estornado");
    return QStringLiteral("Pendente");
}

bool GravaStatusPagamentoShiPay(platform::db::Connection &conexao, int idNumPag, const QString &status)
{
    try {
        platform::db::Transaction t(conexao);
        platform::db::Query q(
            conexao,
            QStringLiteral("update or insert into TB_PAG_SHIPAY (ID_NUMPAG, STATUS) values (:ID, "
                           ":STATUS) matching (ID_NUMPAG)"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(idNumPag);
        q.param(QStringLiteral("STATUS")).setString(status.left(10));
        q.execute();
        t.commit();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

std::vector<TResponsavelShiPay> ResponsaveisShiPay(platform::db::Connection &conexao)
{
    platform::db::Query f(
        conexao, QStringLiteral("select F.ID_FUNCIONARIO, F.NOME from TB_FUNCIONARIO F where F.STATUS = 'A' "
                                "and exists (select 1 from TB_FUNC_PAPEL P join TB_FUNC_PAPEL_TIPO_SIS T on "
                                "T.ID_PAPEL = P.ID_PAPEL where P.ID_FUNCIONARIO = F.ID_FUNCIONARIO and "
                                "P.ID_PAPEL = 4) order by F.NOME"));
    std::vector<TResponsavelShiPay> responsaveis;
    for (f.open(); !f.eof(); f.next())
        responsaveis.push_back({f.field(QStringLiteral("ID_FUNCIONARIO")).asInteger(),
                                f.field(QStringLiteral("NOME")).asString()});
    return responsaveis;
}

std::vector<TCaixaShiPay> CaixasShiPay(platform::db::Connection &conexao)
{
    std::vector<TCaixaShiPay> caixas;
    for (const shared::TCaixaFrente &c : shared::CaixasFrente(conexao, true))
        caixas.push_back({c.id, c.idFuncionario});
    return caixas;
}

QString TelefoneClienteShiPay(platform::db::Connection &conexao, int idCliente)
{
    platform::db::Query q(
        conexao, QStringLiteral("select DDD_CELUL, FONE_CELUL from TB_CLIENTE where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return {};
    return q.field(QStringLiteral("DDD_CELUL")).asString().trimmed() +
           q.field(QStringLiteral("FONE_CELUL")).asString().trimmed();
}

QString NomeProdutoShiPay(platform::db::Connection &conexao, int idIdentificador)
{
    platform::db::Query q(
        conexao, QStringLiteral("select E.DESCRICAO from TB_EST_IDENTIFICADOR I join TB_ESTOQUE E on "
                                "E.ID_ESTOQUE = I.ID_ESTOQUE where I.ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    const QString nome = q.eof() ? QString() : q.field(QStringLiteral("DESCRICAO")).asString().trimmed();
    return nome.isEmpty() ? QStringLiteral("Produto") : nome;
}

} // namespace tavil::pos::shipay
