#include "backoffice/finance/bank/bank_accounts.h"

#include <QRegularExpression>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

bool existe(Query &q)
{
    q.open();
    const bool r = !q.eof();
    q.close();
    return r;
}

// A LIKE pattern that matches the text itself, with "&" standing for any one character.
QString padraoCampoInteiro(const QString &texto)
{
    QString r;
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('&'))
            r += QLatin1Char('_');
        else
            r += c;
    }
    return r;
}

} // namespace

bool ValidaCadastroBanco(const TContaBancaria &conta)
{
    return conta.idBanco > 0 && conta.idContaPlano > 0 && !conta.agencia.trimmed().isEmpty() &&
           !conta.conta.trimmed().isEmpty() && !conta.descricao.trimmed().isEmpty() &&
           conta.ultimaConciliacao.isValid();
}

std::vector<TContaPlanoOferecida> CarregaContasPlano(Connection &conexao)
{
    Query q(conexao, QStringLiteral("select ID_CTAPLA, COD_CONTA, DESCRICAO from TB_PLANO_CONTAS where "
                                    "coalesce(STATUS, 'A') = 'A' and char_length(trim(COD_CONTA)) >= 13 and "
                                    "(COD_CONTA starting with '1.01.01.02.' or COD_CONTA starting with "
                                    "'1.01.01.07.') order by COD_CONTA"));
    std::vector<TContaPlanoOferecida> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString()});
    return r;
}

std::optional<TContaBancaria> CarregaContaBancaria(Connection &conexao, int idConta)
{
    Query q(conexao,
            QStringLiteral("select C.ID_CONTA, C.DESCRICAO, C.ID_BANCO, B.NOME, C.AGENCIA, C.CONTA, "
                           "C.STATUS, C.ID_CTAPLA, C.SD_TALAO, C.SD_BANCO, C.SD_REAL, C.DT_ULTCONC, "
                           "C.ID_AGENTE_FINANCEIRO, C.HABILITAR_RECEBIMENTO from TB_BANCO_CTA C left "
                           "join TB_BANCO_SIS B on B.ID_BANCO = C.ID_BANCO where C.ID_CONTA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idConta);
    q.open();
    if (q.eof())
        return std::nullopt;
    TContaBancaria c;
    c.idConta = q.field(0).asInteger();
    c.descricao = q.field(1).asString();
    c.idBanco = q.field(2).asInteger();
    c.nomeBanco = q.field(3).asString();
    c.agencia = q.field(4).asString();
    c.conta = q.field(5).asString();
    c.status = q.field(6).isNull() ? QStringLiteral("A") : q.field(6).asString();
    c.idContaPlano = q.field(7).asInteger();
    c.saldoTalao = q.field(8).asCurrency();
    c.saldoBanco = q.field(9).asCurrency();
    c.saldoReal = q.field(10).asCurrency();
    c.ultimaConciliacao = q.field(11).asDate();
    c.idAgenteFinanceiro = q.field(12).asInteger();
    c.habilitarRecebimento =
        q.field(13).asString().trimmed().isEmpty() ? QStringLiteral("I") : q.field(13).asString();
    return c;
}

bool ContaPlanoUsadaEmOutroBanco(Connection &conexao, int idContaPlano, int idConta)
{
    Query q(conexao,
            QStringLiteral("select 1 from TB_BANCO_CTA where ID_CTAPLA = :PLANO and ID_CONTA <> :ID"));
    q.param(QStringLiteral("PLANO")).setInteger(idContaPlano);
    q.param(QStringLiteral("ID")).setInteger(idConta);
    return existe(q);
}

bool DescricaoUsadaEmOutroBanco(Connection &conexao, const QString &descricao, int idConta)
{
    Query q(conexao,
            QStringLiteral("select 1 from TB_BANCO_CTA where DESCRICAO = :DESCRICAO and ID_CONTA <> :ID"));
    q.param(QStringLiteral("DESCRICAO")).setString(descricao.trimmed());
    q.param(QStringLiteral("ID")).setInteger(idConta);
    return existe(q);
}

bool ContaVinculadaParcelamentos(Connection &conexao, int idConta)
{
    Query q(conexao, QStringLiteral("select first 1 1 from TB_PARCELAMENTO where ID_CONTA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idConta);
    return existe(q);
}

int GravaContaBancaria(Connection &conexao, const TContaBancaria &conta, bool desvinculaParcelamentos)
{
    Transaction t(conexao);
    int id = conta.idConta;
    const bool novo = id == 0;
    if (desvinculaParcelamentos && !novo) {
        Query u(conexao, QStringLiteral("update TB_PARCELAMENTO set ID_CONTA = null where ID_CONTA = :ID"),
                &t);
        u.param(QStringLiteral("ID")).setInteger(id);
        u.execute();
    }
    if (novo)
        id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_BANCO_CTA_ID"));
    Query q(conexao,
            novo ? QStringLiteral(
                       "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, ID_BANCO, AGENCIA, CONTA, STATUS, "
                       "ID_CTAPLA, SD_TALAO, SD_BANCO, SD_REAL, DT_ULTCONC, ID_AGENTE_FINANCEIRO, "
                       "HABILITAR_RECEBIMENTO) values (:ID, :DESCRICAO, :BANCO, :AGENCIA, :CONTA, "
                       ":STATUS, :PLANO, 0, 0, 0, :ULTCONC, :AGENTE, :RECEBIMENTO)")
                 : QStringLiteral(
                       "update TB_BANCO_CTA set DESCRICAO = :DESCRICAO, ID_BANCO = :BANCO, AGENCIA = "
                       ":AGENCIA, CONTA = :CONTA, STATUS = :STATUS, ID_CTAPLA = :PLANO, DT_ULTCONC = "
                       ":ULTCONC, ID_AGENTE_FINANCEIRO = :AGENTE, HABILITAR_RECEBIMENTO = :RECEBIMENTO "
                       "where ID_CONTA = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("DESCRICAO")).setString(conta.descricao.trimmed().left(60));
    q.param(QStringLiteral("BANCO")).setInteger(conta.idBanco);
    q.param(QStringLiteral("AGENCIA")).setString(conta.agencia.trimmed().left(10));
    q.param(QStringLiteral("CONTA")).setString(conta.conta.trimmed().left(20));
    q.param(QStringLiteral("STATUS"))
        .setString(conta.status == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("A"));
    q.param(QStringLiteral("PLANO")).setInteger(conta.idContaPlano);
    if (conta.ultimaConciliacao.isValid())
        q.param(QStringLiteral("ULTCONC")).setDate(conta.ultimaConciliacao);
    else
        q.param(QStringLiteral("ULTCONC")).setNull();
    if (conta.idAgenteFinanceiro > 0)
        q.param(QStringLiteral("AGENTE")).setInteger(conta.idAgenteFinanceiro);
    else
        q.param(QStringLiteral("AGENTE")).setNull();
    q.param(QStringLiteral("RECEBIMENTO"))
        .setString(conta.habilitarRecebimento == QLatin1String("A") ? QStringLiteral("A")
                                                                    : QStringLiteral("I"));
    q.execute();
    t.commit();
    return id;
}

TModoPesquisa ModoPesquisaParametro(const QString &valor)
{
    const QString v = valor.trimmed().toUpper();
    if (v == QLatin1String("INTEIRO"))
        return TModoPesquisa::CampoInteiro;
    if (v == QLatin1String("CONTENDO"))
        return TModoPesquisa::Contendo;
    return TModoPesquisa::ComecandoCom;
}

bool PesquisaPorCodigo(const QString &texto)
{
    const QString t = texto.trimmed();
    static const QRegularExpression digito(QStringLiteral("\\d"));
    return !t.isEmpty() && t.size() <= 5 && t.contains(digito);
}

std::vector<TBanco> PesquisaBancos(Connection &conexao, const QString &texto, TModoPesquisa modo)
{
    const QString t = texto.trimmed();
    QString sql = QStringLiteral("select ID_BANCO, COD_BANCO, NOME from TB_BANCO_SIS");
    Query q(conexao);
    QStringList palavras;
    QString valor;
    if (PesquisaPorCodigo(t)) {
        QString digitos;
        for (const QChar c : t)
            if (c.isDigit())
                digitos += c;
        const QString numero = QString::number(digitos.toLongLong());
        sql += QStringLiteral(" where trim(leading '0' from trim(COD_BANCO)) = :CODIGO");
        valor = numero == QLatin1String("0") ? QString() : numero;
        q.setSql(sql + QStringLiteral(" order by NOME"));
        q.param(QStringLiteral("CODIGO")).setString(valor);
    } else if (t.isEmpty()) {
        q.setSql(sql + QStringLiteral(" order by NOME"));
    } else if (modo == TModoPesquisa::Contendo) {
        palavras = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList condicoes;
        for (int i = 0; i < palavras.size(); ++i)
            condicoes << QStringLiteral("NOME collate UNICODE_CI_AI containing :P%1").arg(i);
        q.setSql(sql + QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and ")) +
                 QStringLiteral(" order by NOME"));
        for (int i = 0; i < palavras.size(); ++i)
            q.param(QStringLiteral("P%1").arg(i)).setString(palavras.at(i));
    } else if (modo == TModoPesquisa::CampoInteiro) {
        q.setSql(sql + QStringLiteral(" where NOME collate UNICODE_CI_AI like :P escape '\\' order by NOME"));
        q.param(QStringLiteral("P")).setString(padraoCampoInteiro(t));
    } else {
        q.setSql(sql + QStringLiteral(" where NOME collate UNICODE_CI_AI starting with :P order by NOME"));
        q.param(QStringLiteral("P")).setString(t);
    }
    std::vector<TBanco> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString()});
    return r;
}

} // namespace tavil::backoffice
