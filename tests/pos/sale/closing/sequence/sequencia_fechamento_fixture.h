/*
 * Builds a fresh sale of 30,00 before each test and hands out closing sequences wired to test
 * doubles kept in the fixture. SetUp clears the recorded sales, rewrites the parameters and
 * replaces the sale and its payments; `sequencia()` then ties them to the doubles. What the
 * doubles see ends up in the counters, in `cupom` and in `envios`, which the tests compare with
 * the rows in the database. A test fills `erros`, or lets `Falha` observe the sequence, before
 * running it, to make a send or a chosen step fail.
 */
#pragma once

// The closing sequence over a sale of three items of 10,00 recorded on the test database (register 1 open),
// with the hooks the tests watch: the hub's closing, the screen's sale, the send, the drawer and the card
// confirmation.
#include <gtest/gtest.h>

#include <stdexcept>

#include "../emissor_teste.h"
#include "../partes_fechamento_teste.h"
#include "gravacao_apoio.h"
#include "platform/db/db_error.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
using platform::Currency;
using pos::TDados_NF;
using pos::TGravacaoVenda;
using pos::fechamento::IObservadorFechamento;
using pos::fechamento::TEtapaFechamento;
using pos::fechamento::TPagamentosFechamento;
using pos::fechamento::TResultadoFechamento;
using pos::fechamento::TSequenciaFechamento;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

QString valor(const QString &sql)
{
    return Valor(conexao(), sql);
}

// Replaces the row by delete and insert, so a key ends up with one row for ID_FUNCIONARIO 0
// whether or not it existed. The aggregate select yields one row even on an empty table, where
// coalesce makes the new ID_PARAMETRO 0 + 1 = 1.
void parametro(const QString &chave, const QString &v)
{
    Executa(conexao(), QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = '%1' and ID_FUNCIONARIO = 0")
                           .arg(chave));
    Executa(conexao(), QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                                      "select coalesce(max(ID_PARAMETRO), 0) + 1, '%1', '%2', 0 from TB_PARAMETRO")
                           .arg(chave, v));
}

// Throws when the sequence reaches the step chosen (the failure a test injects).
class Falha : public IObservadorFechamento
{
public:
    // As it stands the failure comes at `Fim`, whatever the number. With `numero` = 2 the step
    // passes for 1 and throws for 2; a negative `numero` accepts any.
    TEtapaFechamento em = TEtapaFechamento::Fim;
    int numero = -1;
    QList<TEtapaFechamento> etapas;
    void Etapa(TEtapaFechamento e, int n) override
    {
        // Recorded before the throw, so after a failure the last entry of `etapas` is the step
        // that failed.
        etapas << e;
        if (e == em && (numero < 0 || n == numero))
            throw platform::db::DbError(QStringLiteral("falha injetada"));
    }
};

class SequenciaFechamentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        test::TestDatabase::instance().emptyTables(
            {"TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_MOVTO", "TB_CTAREC_BAIXA", "TB_NFV_CTAREC", "TB_BANCO_MOVDIARIO",
             "TB_BANCO_CTA_MOVTO", "TB_CONTA_RECEBER", "TB_PDV_VENDA_DIRETA_MOVDIARIO", "TB_MOVDIARIO",
             "TB_NFVENDA_FMAPAGTO_NFCE", "TB_NFV_ITEM_ICMS", "TB_NFV_ITEM_PIS", "TB_NFV_ITEM_COFINS", "TB_NFV_ITEM",
             "TB_PDV_VENDA", "TB_PDV_VENDA_DIRETA", "TB_NFE", "TB_SAT", "TB_NFVENDA_NOME", "TB_NFE_SCANNTECH",
             "TB_NFCE_INUTILIZ_CONTING", "TB_NFCE_CONTING", "TB_FUNC_AUDITORIA_SIS", "TB_NFVENDA"});
        PreparaLoja(conexao());
        // Clears the closing time of register movement 1, so the register counts as open again
        // after a test that closed it.
        Executa(conexao(), QStringLiteral("update TB_PDV_MOV set DT_HR_FECHAMENTO = null where ID_PDV_MOV = 1"));
        // Each key is written again, so a value that one test sets through `parametro` does not
        // reach the next one.
        for (const char *k : {"TETO_ECF", "VALOR_TETO_ECF", "BLOQUEAR_VENDA_PRAZO_DIAS", "NFCE_GAVETA_USAR_COMANDO",
                              "NFCE_AUTOCONTINGENCIA", "NFCE_IMPRIME_NFCE", "NFCE_NAO_INFORMA_CLIENTE", "BRASK_NOVO"})
            parametro(QLatin1String(k), QString());
        hook.reset();
        hook = test::RecordingMessageHook::install();
        // The payments are built on `*gr`, so they go before `gr` is replaced. The members start
        // out null, so this matters when a test calls SetUp a second time.
        pg.reset();
        gr = std::make_unique<TGravacaoVenda>();
        pg = std::make_unique<TPagamentosFechamento>(*gr);
        hubFechado = gaveta = confirmacoesTEF = 0;
        cupom = true;
        envios.clear();
        erros.clear();
        PreencheVenda(*gr, 3, 1);
        // Has to agree with the items filled in just above: 3 × 10,00 = 30,00.
        pg->DefineTotal(Currency(30));
        hubTeste.fechaHub = [this](bool) { ++hubFechado; };
        telaTeste.cupomAberto = [this](bool aberto) { cupom = aberto; };
        emissor = std::make_shared<tavil::test::TEmissorTeste>();
        emissor->emite = [this](int idNFVenda, Currency, bool contingencia) {
            // Noted before any failure is raised, so refused sends count too. A normal send of
            // sale 12 gives "N12", one in contingency "C12".
            envios << (contingencia ? QStringLiteral("C%1") : QStringLiteral("N%1")).arg(idNFVenda);
            // Each send uses up one entry: with one text in `erros` the first send throws it and
            // the second returns true, which is how a test plays a failure followed by a good
            // retry.
            if (!erros.isEmpty())
                throw std::runtime_error(erros.takeFirst().toStdString());
            return true;
        };
        dispositivos.abreGaveta = [this] { ++gaveta; };
        cartoesTeste.confirmaTEF = [this] { ++confirmacoesTEF; };
    }

    // Needs SetUp to have run, since it dereferences `pg`. The sequence receives pointers to
    // members of the fixture, so it must not outlive the test, and hooks changed after this call
    // still take effect. Each call gives a new sequence over the same payments.
    TSequenciaFechamento sequencia()
    {
        TSequenciaFechamento s(*pg);
        s.emissor = emissor;
        s.hub = &hubTeste;
        s.tela = &telaTeste;
        s.janelas = &janelasTeste;
        s.trocoCarteira = &trocoCarteira;
        s.dispositivos = &dispositivos;
        s.confirmacaoCartoes = &cartoesTeste;
        s.relogio = &relogio;
        s.idFuncionario = 3;
        s.build = QStringLiteral("1.0.0");
        s.serialEstacao = QStringLiteral("ESTACAO1");
        return s;
    }

    int perguntas() const
    {
        int n = 0;
        // Counts the entries that asked something; plain notices are left out.
        for (const auto &e : hook->entries())
            n += e.question ? 1 : 0;
        return n;
    }

    // Counts the whole table, which SetUp emptied, so the result is the number of sales recorded
    // since then.
    int vendas() { return valor(QStringLiteral("select count(*) from TB_NFVENDA")).toInt(); }

    // An advance paid earlier on an imported pre-sale, as the hub loaded it.
    void adiantamento(int forma, const char *descricao, int valorPago, const char *meio, int plano = 0)
    {
        std::vector<pos::TAdiantamentoAberto> &lista = gr->Aberta.adiantamentos;
        pos::TAdiantamentoAberto a;
        // The first advance gets sequence 2 and idAdiantamento 8, the second 3 and 9, so the two
        // numbers never coincide within an advance.
        const int n = int(lista.size()) + 1; // the advances with this one
        a.sequencia = Currency(n + 1);
        a.idForma = forma;
        a.descricao = QString::fromUtf8(descricao);
        a.valor = Currency(valorPago);
        a.meio = QString::fromLatin1(meio);
        // A negative `plano` is stored as 0, the same as passing no plan.
        a.idParcelamento = std::max(0, plano);
        a.idAdiantamento = 7 + n;
        lista.push_back(a);
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    // Declared before `pg` on purpose of lifetime: members are destroyed in reverse order, so the
    // payments go before the sale they were built on.
    std::unique_ptr<TGravacaoVenda> gr;
    std::unique_ptr<TPagamentosFechamento> pg;
    // The parts of the run (what the hub, the screen and the station would do).
    tavil::test::THubTeste hubTeste;
    tavil::test::TTelaTeste telaTeste;
    tavil::test::TJanelasTeste janelasTeste;
    tavil::test::TTrocoCarteiraTeste trocoCarteira;
    tavil::test::TDispositivosTeste dispositivos;
    tavil::test::TConfirmacaoCartoesTeste cartoesTeste;
    tavil::test::TRelogioTeste relogio;
    // The NFC-e issue the sequence is handed: records each send, raises the next of `erros`.
    std::shared_ptr<tavil::test::TEmissorTeste> emissor;
    int hubFechado = 0, gaveta = 0, confirmacoesTEF = 0;
    bool cupom = true;
    QStringList envios, erros;
};

} // namespace
