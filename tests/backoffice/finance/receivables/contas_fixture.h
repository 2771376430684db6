#pragma once

#include <gtest/gtest.h>

#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// Receivables and payables typed by hand: the chart accounts 410 "VENDA DE MERCADORIAS" (4.01.01.01.001,
// CTA_VENDA_MERC), 411 "RECEITA DE SERVICOS", 120 "CONTAS A RECEBER" (CTA_CTAS_RECEBER), 310 "COMPRA DE
// MERCADORIAS" (3.01.01.01.001, CTA_COMPRA_MERC), 311 "ALUGUEL", 220 "CONTAS A PAGAR" (CTA_CTAS_PAGAR); the
// customers 123 "MARIA DA SILVA" (phone 3333-4444 in 123456789's display form) and 124 "JOSÉ SOUZA"; the
// suppliers 7 "DISTRIBUIDORA ALFA" (phone of 1234567) and 8 "BETA LTDA"; cost centres 1 and 2 on account 310.
class ContasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        esvazia();
        tdb.emptyTables({"TB_PLANO_CONTAS_CC", "TB_CENTRO_CUSTOS", "TB_CIDADE_CARTORIO", "TB_CLI_PF",
                         "TB_CLI_PJ", "TB_CLIENTE", "TB_FORNECEDOR"});
        for (const char *sql : {
                 "delete from TB_PLANO_CONTAS where ID_CTAPLA in (120, 220, 310, 311, 410, 411)",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (410, "
                 "'4.01.01.01.001', 'VENDA DE MERCADORIAS', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (411, "
                 "'4.01.01.01.002', 'RECEITA DE SERVICOS', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (120, "
                 "'1.01.02.01.001', 'CONTAS A RECEBER', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (310, "
                 "'3.01.01.01.001', 'COMPRA DE MERCADORIAS', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (311, "
                 "'3.01.01.01.002', 'ALUGUEL', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (220, "
                 "'2.01.01.01.001', 'CONTAS A PAGAR', 'A')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, FONE_COMER, LIMITE, ID_CIDADE) values "
                 "(123, "
                 "'MARIA DA SILVA', 'A', '3333-4444', 0, 1)",
                 "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (123, '123.456.789-09')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, LIMITE) values (124, 'JOSÉ SOUZA', 'A', "
                 "0)",
                 "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS, FONE_COMER) values (7, 'DISTRIBUIDORA "
                 "ALFA', "
                 "'A', '123-4567')",
                 "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (8, 'BETA LTDA', 'A')",
                 "insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (1, 'ADM', "
                 "'Administrativo', 'A')",
                 "insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (2, 'VND', "
                 "'Vendas', 'A')",
                 "insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (310, 1)",
                 "insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (310, 2)",
             })
            exec(QString::fromUtf8(sql));
        // Rows made by the tests take small ids; the routines' own keys start above them.
        for (const char *gerador : {"GEN_TB_CTAREC_ID", "GEN_TB_CTAPAG_ID"})
            exec(QStringLiteral("execute block as begin if (gen_id(%1, 0) < 1000) then "
                                "execute statement 'alter sequence %1 restart with 1000'; end")
                     .arg(QLatin1String(gerador)));
        platform::db::Query q(conexao(), QStringLiteral("select current_date from rdb$database"));
        q.open();
        hoje = q.field(0).asDate();
        hook = RecordingMessageHook::install();
    }

    void TearDown() override
    {
        hook.reset();
        shared::ConexaoPrincipal = nullptr;
    }

    // The receivables, payables and their postings emptied.
    static void esvazia()
    {
        TestDatabase::instance().emptyTables({"TB_CTAPAG_CENTROCUSTOS", "TB_CTAPAG_MOVTO", "TB_CTAPAG_BAIXA",
                                              "TB_NFC_CTAPAG", "TB_CONTA_PAGAR", "TB_CONTA_PAGAR_FIXA",
                                              "TB_CTAREC_ADIC", "TB_CTAREC_MOVTO", "TB_CTAREC_BOLETO",
                                              "TB_NFV_CTAREC", "TB_CTAREC_BAIXA", "TB_CONTA_RECEBER",
                                              "TB_BANCO_MOVDIARIO", "TB_MOVDIARIO", "TB_FUNC_AUDITORIA_SIS"});
    }

    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    static void exec(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }

    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString().trimmed();
    }

    static int numero(const QString &sql) { return le(sql).toInt(); }

    // Every row of the query, its fields trimmed and joined by one space.
    static QStringList linhas(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        QStringList r;
        for (q.open(); !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 0; i < q.fieldCount(); ++i)
                campos << q.field(i).asString().trimmed();
            r << campos.join(QLatin1Char(' '));
        }
        return r;
    }

    // The movements linked to a receivable (payable): "kind account amount" in id order.
    static QStringList movimentos(const QString &tabelaVinculo, const QString &coluna, int id)
    {
        platform::db::Query q(conexao(),
                              QStringLiteral("select M.TIP_MOVTO, M.ID_CTAPLA, M.VLR_MOVTO from %1 L join "
                                             "TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where L.%2 = %3 "
                                             "order by M.ID_MOVTO")
                                  .arg(tabelaVinculo, coluna)
                                  .arg(id));
        QStringList r;
        for (q.open(); !q.eof(); q.next())
            r << QStringLiteral("%1 %2 %3")
                     .arg(q.field(0).asString().trimmed())
                     .arg(q.field(1).asInteger())
                     .arg(q.field(2).asCurrency().toDouble(), 0, 'f', 2);
        return r;
    }

    QStringList mensagens() const
    {
        QStringList r;
        for (const auto &e : hook->entries())
            r << e.text;
        return r;
    }

    QDate hoje;
    std::shared_ptr<RecordingMessageHook> hook;
};

inline platform::Currency reais(const char *texto)
{
    platform::Currency c;
    EXPECT_TRUE(platform::Currency::tryParse(QString::fromUtf8(texto), &c)) << texto;
    return c;
}

} // namespace tavil::test
