#pragma once

// One register movement with every kind of row the closing reads, and its amounts computed by hand.
//
// Opening 100,00; cash sales 250,00 (sale 9201, authorised, with a Troco Simples deposit of 5,00 and 7,00
// of change kept as store credit); a credit-card-only sale of 60,00 with change 20,00 (9202); a debit card of
// 80,00 with a withdrawal of 50,00 (9203); "Vale Refeição" 15,00 (9204); a cancelled NFC-e (135) of 999,00
// (9205); a cancelled CF-e ("07000") of 500,00 (9206); a sale not yet authorised of 33,00 (9207); supply
// 10,00; bleeds 30,00 and 20,50; receipts of accounts at the register: 40,00 to the cash, 25,00 to a bank
// account's chart entry (5), 12,00 to account 76.
//
// Counting the pending sale: cash line 283 − 20 = 263,00; credit 60,00; debit 80,00; withdrawals 50,00;
// "Vale Refeição" 15,00; drawer-like 298,00; accounted elsewhere 140,00; sales 438 − 20 = 418,00;
// drawer 298 + 100 − 50 − 20 + (77 − 25 − 12) + 10 − 50,50 + 5 + 7 = 339,50; general cash (movement
// without general-cash postings) 298 − 50 − 20 + 5 + 7 = 240,00; posted 298 − 50 − 20 + 7 = 235,00.

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "pos/shift/bleed_supply.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace fixture_fechamento {

inline tavil::platform::db::Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

inline void executa(const QString &sql)
{
    tavil::platform::db::Query q(conexao(), sql);
    q.execute();
}

inline QString valor(const QString &sql)
{
    tavil::platform::db::Query q(conexao(), sql);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

inline void parametro(const QString &chave, const QString &conteudo)
{
    tavil::shared::GravaParametro(conexao(), chave, conteudo, QString());
}

inline tavil::platform::Currency reais(double v)
{
    return tavil::platform::Currency::fromDouble(v);
}

// Empties what the fixture writes and sets the closing's parameters to their defaults.
inline void limpa()
{
    tavil::shared::ConexaoPrincipal = &conexao();
    for (const char *t :
         {"TB_FECHAMENTO_CAIXA_CEGO", "TB_PDV_MOV_MOVDIARIO", "TB_PDV_MOV_MOTIVO", "TB_PDV_CTAREC_BAIXA",
          "TB_CTAREC_BAIXA", "TB_CRED_CLI", "TB_NFVENDA_TROCO_SIMPLES", "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE",
          "TB_NFVENDA_FMAPAGTO_NFCE", "TB_NFCE_NFVENDA_CONTING", "TB_NFE", "TB_SAT", "TB_PDV_VENDA",
          "TB_PDV_MOV", "TB_MOVDIARIO", "TB_COTACOES"})
        executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    executa(QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA between 9200 and 9299"));
    executa(QStringLiteral("delete from TB_CONTA_RECEBER where ID_CTAREC between 9200 and 9299"));
    executa(QStringLiteral("delete from TB_BANCO_CTA where ID_CONTA = 9200"));
    executa(QStringLiteral("delete from TB_PDV where ID_PDV <> 1"));
    executa(
        QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, STATUS) "
                       "values (7, '11', 'Vale Refeição', 'A') matching (ID_FMANFCE)"));
    for (const char *p :
         {"NFCE_CAIXA_MOV_CAIXA_GERAL", "NFCE_PENDENTES_FECHAMENTO", "NFCE_FECHAMENTO_CAIXA_CEGAS",
          "NFCE_MOSTRAR_CAIXA_CEGAS", "NFCE_IMPRIMIR_CAIXA_CEGAS", "NFCE_EXIGE_MOTIVO_SAGSUP",
          "SOLICITAR_COTACOES", "EXIBIR_COTACOES", "SANGRIA_SUPRIMENTO", "CTA_TROCO_SIMPLES"})
        parametro(QString::fromLatin1(p), QString());
    parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("12"));
    parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("30"));
    parametro(QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("31"));
    parametro(QStringLiteral("CTA_TROCO_SIMPLES"), QStringLiteral("44"));
}

// A sale of the movement with its fiscal row ("nfe:<status>" or "sat:<status>"), change and payments
// (form, amount).
inline void venda(int id, int movimento, const QString &documento, double troco,
                  std::initializer_list<std::pair<int, double>> pagamentos, double saque = 0)
{
    executa(
        QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, STATUS, NF_MODELO, VLR_TROCO) values (%1, 'N', "
                       "'65', %2)")
            .arg(id)
            .arg(troco));
    executa(QStringLiteral("insert into TB_PDV_VENDA (ID_NFVENDA, ID_PDV_MOV) values (%1, %2)")
                .arg(id)
                .arg(movimento));
    const QString status = documento.section(QLatin1Char(':'), 1);
    if (documento.startsWith(QLatin1String("nfe")))
        executa(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (%1, %1, '%2')")
                    .arg(id)
                    .arg(status));
    else
        executa(QStringLiteral("insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, STATUS) values (%1, %1, '%2')")
                    .arg(id)
                    .arg(status));
    int n = 0;
    for (const auto &[forma, v] : pagamentos) {
        const int numpag = id * 10 + n++;
        executa(QStringLiteral(
                    "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                    "values (%1, %2, %3, %4)")
                    .arg(numpag)
                    .arg(id)
                    .arg(forma)
                    .arg(v));
        if (forma == 4 && saque > 0)
            executa(QStringLiteral(
                        "insert into TB_NFVENDA_FMAPAGTO_NFCE_SAQUE (ID_NUMPAG, VLR_SAQUE) values (%1, %2)")
                        .arg(numpag)
                        .arg(saque));
    }
}

inline void recebimento(int id, int movimento, int conta, double v)
{
    executa(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC) values (%1)").arg(id));
    executa(QStringLiteral(
                "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, VLR_RECEB, ID_CTAPLA) values (%1, %1, "
                "%2, %3)")
                .arg(id)
                .arg(v)
                .arg(conta));
    executa(QStringLiteral("insert into TB_PDV_CTAREC_BAIXA (ID_PDV_MOV, ID_BAIXA) values (%1, %2)")
                .arg(movimento)
                .arg(id));
}

// Opens register 1 and writes the whole movement; answers its key.
inline int movimentoCompleto()
{
    using tavil::pos::TPdv;
    TPdv::aberturaCaixa(1, reais(100), 3);
    const int m = TPdv::CaixaAberto(1);
    venda(9201, m, QStringLiteral("nfe:100"), 0, {{1, 200}, {1, 50}});
    venda(9202, m, QStringLiteral("nfe:100"), 20, {{3, 60}});
    venda(9203, m, QStringLiteral("nfe:100"), 0, {{4, 80}}, 50);
    venda(9204, m, QStringLiteral("sat:06000"), 0, {{7, 15}});
    venda(9205, m, QStringLiteral("nfe:135"), 0, {{1, 999}});
    venda(9206, m, QStringLiteral("sat:07000"), 0, {{1, 500}});
    venda(9207, m, QStringLiteral("nfe:"), 0, {{1, 33}});
    executa(
        QStringLiteral("insert into TB_NFVENDA_TROCO_SIMPLES (ID_TROCO, ID_NFVENDA, VALOR, TIPO_OPERACAO) "
                       "values (1, 9201, 5, 'D')"));
    executa(QStringLiteral(
        "insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, ID_NFVENDA_TROCO) values "
        "(9201, 1, 7, 9201)"));
    executa(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA) values (9200, 5)"));
    recebimento(9201, m, 1, 40);
    recebimento(9202, m, 5, 25);
    recebimento(9203, m, 76, 12);
    using tavil::pos::TSangriaSuprimento;
    const QDateTime agora = QDateTime::currentDateTime();
    tavil::pos::GravaSangriaSuprimento(conexao(), TSangriaSuprimento::Suprimento, 1, reais(10), QString(),
                                       agora);
    tavil::pos::GravaSangriaSuprimento(conexao(), TSangriaSuprimento::Sangria, 1, reais(30),
                                       QStringLiteral("Banco"), agora);
    tavil::pos::GravaSangriaSuprimento(conexao(), TSangriaSuprimento::Sangria, 1, reais(20.5), QString(),
                                       agora);
    return m;
}

} // namespace fixture_fechamento
