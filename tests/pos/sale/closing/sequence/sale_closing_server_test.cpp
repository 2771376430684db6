// Four tills ring up and close sales on a private Firebird server that is killed three times, each time for
// long, and started again: every till waits for the server without ending, keeps the sale it was closing and
// records it once the server is back, and every till's contingency listener hears the other stations after
// the restarts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "../emissor_teste.h"
#include "../partes_fechamento_teste.h"
#include "gravacao_apoio.h"
#include "platform/db/events.h"
#include "pos/contingency/contingencia.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/counting_sleeper.h"
#include "support/recording_message_hook.h"
#include "support/server_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
using platform::Currency;
namespace db = tavil::platform::db;
using pos::TGravacaoVenda;
using pos::fechamento::TPagamentosFechamento;
using pos::fechamento::TResultadoFechamento;
using pos::fechamento::TSequenciaFechamento;

namespace {

constexpr int kCaixas = 4;
// The times the server goes away while the tills sell.
constexpr int kQuedas = 3;
// The tries each till makes while the server is away: well past the four tries that ended the program.
constexpr int kTentativasFora = 12;

class FechamentoServidorTest : public test::ServerTestSuite<>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(banco->server().isRunning() || banco->server().start());
        db::Connection c(banco->params());
        c.open();
        for (const QString &t : TabelasDaVenda())
            Executa(c, QStringLiteral("delete from %1").arg(t));
        for (const char *t : {"TB_NFE_SCANNTECH", "TB_NFCE_CONTING", "TB_FUNC_AUDITORIA_SIS"})
            Executa(c, QStringLiteral("delete from %1").arg(QLatin1String(t)));
        PreparaLoja(c, 1);
        Executa(c, QStringLiteral("update TB_PDV_MOV set DT_HR_FECHAMENTO = null where ID_PDV_MOV = 1"));
        hook = test::RecordingMessageHook::install();
        previousTermination = shared::setSolicitacaoTermino([this] { ++terminations; });
        shared::InstalaTratamentoErros();
    }
    void TearDown() override
    {
        shared::setEsperaReconexao({});
        shared::setEnvioRelatorioErro({});
        shared::setTratamentoConexaoPerdida({});
        shared::setSolicitacaoTermino(previousTermination);
        db::EventListener::setRetryPause(std::chrono::milliseconds(5000));
        hook.reset();
        ASSERT_TRUE(banco->server().isRunning() || banco->server().start());
        db::Connection c(banco->params());
        c.open();
        Executa(c, QStringLiteral("delete from TB_NFCE_CONTING"));
    }

    static QString valor(const QString &sql)
    {
        db::Connection c(banco->params());
        c.open();
        return Valor(c, sql);
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    shared::SolicitacaoTermino previousTermination;
    std::atomic<int> terminations{0};
};

// What one till saw.
struct Caixa
{
    std::atomic<int> gravadas{0};
    int descartadas = 0; // runs that ended the sale without recording it
    int outras = 0;      // runs that stopped with the sale still open (confirmed again)
    bool cupomFechadoSemGravar = false;
    QStringList erros;
    // The contingency listener.
    std::atomic<int> inicios{0};
    std::atomic<int> reouviu{0};
    int reouviuAntesDaQueda = 0; // at the last kill
};

} // namespace

TEST_F(FechamentoServidorTest, CaixasEsperamOServidorMantemAVendaEGravamDepois)
{
    // The pauses of the tries are short here; a till still tries many times while the server is away.
    test::CountingSleeper pausas(
        [](std::chrono::milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(40)); });
    db::EventListener::setRetryPause(std::chrono::milliseconds(100));
    std::mutex m;
    std::condition_variable mudou;
    std::map<std::thread::id, int> tentativas; // the last try each till's reconnect reached
    shared::setEsperaReconexao([&](const QString &aviso, int tentativa, std::chrono::milliseconds pausa) {
        if (tentativa > 0) {
            EXPECT_TRUE(aviso.contains(QStringLiteral("fora de alcance"))) << aviso.toStdString();
            {
                std::lock_guard l(m);
                int &t = tentativas[std::this_thread::get_id()];
                t = std::max(t, tentativa);
            }
            mudou.notify_all();
            platform::sleepFor(pausa);
        }
        return true;
    });

    Caixa caixas[kCaixas];
    std::vector<std::unique_ptr<db::EventListener>> ouvintes;
    for (Caixa &cx : caixas)
        ouvintes.push_back(pos::TContingencia::OuveEventos(
            banco->params(),
            [&cx](const QString &evento, int) {
                if (evento == QLatin1String(pos::kEventoContingenciaInicio))
                    ++cx.inicios;
            },
            [&cx] { ++cx.reouviu; }));

    std::atomic<bool> fim{false};
    const auto caixa = [&](Caixa &cx) {
        db::Connection c(banco->params());
        c.open();
        while (!fim.load()) {
            TGravacaoVenda gr(&c);
            PreencheVenda(gr, 2, 1);
            Pagamento(gr, 1, "20");
            TPagamentosFechamento pg(gr);
            pg.DefineTotal(Currency(20));
            test::THubTeste hub;
            test::TTelaTeste tela;
            bool cupom = true;
            tela.cupomAberto = [&](bool aberto) { cupom = aberto; };
            test::TDispositivosTeste dispositivos;
            test::TConfirmacaoCartoesTeste cartoes;
            test::TRelogioTeste relogio;
            const auto emissor = test::EmissorTeste([](int, Currency, bool) { return true; });
            // The cashier confirms again while the run stops with the sale open.
            for (int confirmacao = 0; confirmacao < 20; ++confirmacao) {
                TSequenciaFechamento s(pg);
                s.emissor = emissor;
                s.hub = &hub;
                s.tela = &tela;
                s.dispositivos = &dispositivos;
                s.confirmacaoCartoes = &cartoes;
                s.relogio = &relogio;
                s.idPdv = 1;
                s.idFuncionario = 3;
                s.serialEstacao = QStringLiteral("CAIXA");
                TResultadoFechamento r = TResultadoFechamento::Parada;
                try {
                    r = s.Executa();
                } catch (const std::exception &e) {
                    std::lock_guard l(m);
                    cx.erros << QString::fromUtf8(e.what());
                    continue;
                }
                if (r == TResultadoFechamento::Gravada) {
                    ++cx.gravadas;
                    break;
                }
                if (r == TResultadoFechamento::FalhaGravacao) {
                    ++cx.descartadas;
                    break;
                }
                ++cx.outras;
                if (!cupom)
                    cx.cupomFechadoSemGravar = true;
            }
        }
    };

    std::vector<std::thread> threads;
    for (Caixa &cx : caixas)
        threads.emplace_back(caixa, std::ref(cx));

    // Each time, once every till has recorded another sale, the server goes away and stays away until every
    // till has tried many times; then it starts again.
    const auto vendidas = [&] {
        std::vector<int> v;
        for (const Caixa &cx : caixas)
            v.push_back(cx.gravadas.load());
        return v;
    };
    for (int queda = 0; queda < kQuedas; ++queda) {
        const std::vector<int> antes = vendidas();
        for (int i = 0; i < 3000; ++i) {
            const std::vector<int> agora = vendidas();
            bool todos = true;
            for (int k = 0; k < kCaixas; ++k)
                todos = todos && agora[k] > antes[k];
            if (todos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        {
            std::lock_guard l(m);
            tentativas.clear();
        }
        for (Caixa &cx : caixas)
            cx.reouviuAntesDaQueda = cx.reouviu.load();
        banco->server().kill();
        const auto todosTentaram = [&](int vezes) {
            std::unique_lock l(m);
            return mudou.wait_for(l, std::chrono::seconds(120), [&] {
                int n = 0;
                for (const auto &[id, t] : tentativas)
                    n += t >= vezes ? 1 : 0;
                return n == kCaixas;
            });
        };
        // A sale whose commit reached the server just before the kill is counted once its till is back from
        // it; from a till's first try to reach the server its count holds until the server is back.
        EXPECT_TRUE(todosTentaram(1)) << "queda " << queda;
        const std::vector<int> fora = vendidas();
        EXPECT_TRUE(todosTentaram(kTentativasFora)) << "queda " << queda;
        // Nothing was recorded while the server was away.
        EXPECT_EQ(vendidas(), fora);
        ASSERT_TRUE(banco->server().start()) << banco->server().error().toStdString();
    }
    // Every till records a sale after the last restart, then ends.
    const std::vector<int> depois = vendidas();
    for (int i = 0; i < 3000; ++i) {
        const std::vector<int> agora = vendidas();
        bool todos = true;
        for (int k = 0; k < kCaixas; ++k)
            todos = todos && agora[k] > depois[k];
        if (todos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    fim = true;
    for (std::thread &t : threads)
        t.join();

    EXPECT_EQ(terminations.load(), 0);
    int total = 0;
    for (int k = 0; k < kCaixas; ++k) {
        const Caixa &cx = caixas[k];
        total += cx.gravadas.load();
        EXPECT_GT(cx.gravadas.load(), depois[k]);
        EXPECT_EQ(cx.descartadas, 0);
        EXPECT_FALSE(cx.cupomFechadoSemGravar);
        EXPECT_TRUE(cx.erros.isEmpty()) << cx.erros.join(QLatin1Char('\n')).toStdString();
    }
    // Every sale once, whole.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QString::number(total));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM")), QString::number(2 * total));
    EXPECT_EQ(valor(QStringLiteral("select cast(sum(VLR_PAGTO) as integer) from TB_NFVENDA_FMAPAGTO_NFCE")),
              QString::number(20 * total));
    EXPECT_EQ(valor(QStringLiteral("select count(distinct NF_NUMERO) from TB_NFVENDA")),
              QString::number(total));
    // The cashier was told in words, never in the engine's text.
    for (const QString &t : hook->texts())
        EXPECT_FALSE(t.contains(QStringLiteral("Error")) || t.contains(QStringLiteral("connection")))
            << t.toStdString();

    // Every listener listens again, and hears another station enter contingency after the restart.
    for (int i = 0; i < 600; ++i) {
        bool todos = true;
        for (const Caixa &cx : caixas)
            todos = todos && cx.reouviu.load() > cx.reouviuAntesDaQueda;
        if (todos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (const Caixa &cx : caixas)
        ASSERT_GT(cx.reouviu.load(), cx.reouviuAntesDaQueda);
    {
        db::Connection outra(banco->params());
        outra.open();
        EXPECT_EQ(pos::EntraContingenciaNFCe(outra, QStringLiteral("SEFAZ fora do ar"), 3,
                                             QStringLiteral("OUTRA"), QStringLiteral("OUTRA")),
                  pos::TEntradaContingencia::Aberta);
    }
    for (int i = 0; i < 600; ++i) {
        bool todos = true;
        for (const Caixa &cx : caixas)
            todos = todos && cx.inicios.load() > 0;
        if (todos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (const Caixa &cx : caixas)
        EXPECT_EQ(cx.inicios.load(), 1);
    ouvintes.clear();
}
