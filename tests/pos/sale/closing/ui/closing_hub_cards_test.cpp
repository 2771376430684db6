// The hub's confirm with a card taken by TEF through the file-exchange client stand-in: a withdrawal of
// 20,00 on a change of 5,00 shows a change of 25,00 and the total can no longer be typed over.
#include "closing_hub_fixture.h"

#include "shared/payments/tef/tef_ambiente.h"

using namespace hub_teste;
using tavil::shared::tef::TProcessoTEF;
using tavil::test::TEFClientStandin;

namespace {

// The fixture is itself the observer of the sequence, because the hub has to be read while the run
// is in progress: at the recording step the card has been taken and the hub still exists.
class CartaoNoHub : public FechamentoNaTela, public IObservadorFechamento
{
protected:
    void Etapa(TEtapaFechamento etapa, int) override
    {
        // `hub` is null until the confirm hook stores it, so a step reported earlier reads
        // nothing.
        if (etapa == TEtapaFechamento::Gravacao && hub) {
            trocoMostrado = hub->lbValorTroco->text();
            totalLivre = hub->KvDBTotalCupom->isEnabled();
        }
    }

    TFormFechamentoPagamento *hub = nullptr;
    QString trocoMostrado;
    // Starts true, the opposite of what the test expects, so the check fails if the recording step
    // is never reached.
    bool totalLivre = true;
};

TEST_F(CartaoNoHub, SaqueNoTEFSomaAoTrocoMostrado)
{
    using tavil::pos::TEmitente;
    const auto uf = TEmitente::UF;
    const auto cidade = TEmitente::ID_CIDADE;
    const auto cnpj = TEmitente::CNPJ;
    // A shared_ptr runs its deleter even when it holds null, so the static issuer fields are put
    // back however the test body ends. The saved copies are declared earlier and therefore still
    // exist when the deleter reads them.
    const std::shared_ptr<void> devolve(nullptr, [&](void *) {
        TEmitente::UF = uf;
        TEmitente::ID_CIDADE = cidade;
        TEmitente::CNPJ = cnpj;
    });
    vendaDe19();
    TEmitente::UF = QStringLiteral("SP");
    TEmitente::ID_CIDADE = 3550308;
    TEmitente::CNPJ = QStringLiteral("11222333000181");

    tavil::test::AmbienteTEF amb(QStringLiteral("tefdial"));
    // The amount is in cents: 1400 is the 14,00 paid by card below.
    auto resposta = TEFClientStandin::Aprova(1400, QStringLiteral("777"));
    // The withdrawal, in cents too: 2000 is 20,00, which added to the change of 5,00 gives the
    // 25,00 expected.
    resposta.linhas << QStringLiteral("708-000 = 2000");
    amb.cliente->roteiro.push_back(resposta);
    TProcessoTEF tef;
    int enviadas = 0;
    // Takes the place of the fixture's own hook, so `confirmacoes` and `pagos` stay untouched here
    // and the real sequence runs instead.
    registro->ganchosFechamento.confirma = [&](TFormFechamentoPagamento &h) {
        hub = &h;
        TGanchosSequencia g;
        g.enviaNFCe = [&](const tavil::pos::nfce::TDados_NF &, bool) {
            ++enviadas;
            return true;
        };
        ConfirmaPeloHub(h, g, [&](TSequenciaFechamento &s) {
            s.idPdv = 1;
            s.DefineObservador(this);
            s.cartoes.temSolucoes = [] { return true; };
            s.cartoes.escolheModo = [](QString &modo, QString &tipo) {
                modo = QStringLiteral("TEF");
                tipo = QStringLiteral("tefdial");
                return true;
            };
            s.cartoes.iniciaTEF = [&](const QString &tipo) -> TProcessoTEF * {
                // The process is handed over only if it became active; null tells the sequence
                // that there is none. `tef` and `amb` are locals captured by reference, so they
                // must live until `f3()` returns.
                tef.IniciaTEF(tipo, amb.ini, false);
                return tef.TEFAtivo() ? &tef : nullptr;
            };
            s.cartoes.finalizaTEF = [&] { tef.FinalizaTEF(); };
        });
    };
    QString trocoAntes;
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Dinheiro"), 10);
        paga(h, QStringLiteral("Cartão"), 14);
        // 10,00 + 14,00 on a sale of 19,00 leaves 5,00. It is read before the click, as confirming
        // adds the withdrawal.
        trocoAntes = h.lbValorTroco->text();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    // The hub opens, `acao` pays and the confirm runs inside this key press, so `acao` has to be
    // set before it and the results are ready after it.
    f3();
    EXPECT_EQ(trocoAntes, QStringLiteral("5,00"));
    EXPECT_EQ(trocoMostrado, QStringLiteral("25,00")) << qPrintable(amb.mensagens->texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(totalLivre);
    EXPECT_EQ(enviadas, 1) << qPrintable(amb.mensagens->texts().join(QLatin1Char('\n')));
    // Form 3 is the credit card in the fixture's table; the highest ID_NUMPAG picks the latest
    // such payment.
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select first 1 TEF_BIN from TB_NFVENDA_FMAPAGTO_NFCE where "
                                                  "ID_FMANFCE = 3 order by ID_NUMPAG desc")),
              QStringLiteral("411111"));
}

} // namespace
