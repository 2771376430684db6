/*
 * Decides whether the payment validator applies, works out the ICMS base sent with each card, and
 * exchanges payment ids and card data with the validator. The two exchange functions share state
 * only through each row's vfpe fields: the request stores idPagamento and local, and the later
 * report skips rows without that id. Both can be called again on the same rows, because a nonzero
 * id marks the work as done.
 */
#include "pos/sale/closing/sequence/sale_closing_vfpe.h"

#include "pos/sale_data/itens_venda_aberta.h"

#include <exception>

#include "platform/dataset/client_dataset.h"
#include "pos/sale/closing/sequence/sale_closing_screen_steps.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::dataset::ClientDataSet;

namespace {

// The popup closed whatever happens in between.
class Aguarde
{
public:
    Aguarde(ITelaFechamento *tela, const QString &texto) : m_tela(tela)
    {
        if (m_tela)
            m_tela->Aguarde(texto);
    }
    // An empty text closes the popup; being in the destructor, this also happens when the
    // validator call throws.
    ~Aguarde()
    {
        if (m_tela)
            m_tela->Aguarde(QString());
    }
    Aguarde(const Aguarde &) = delete;
    Aguarde &operator=(const Aguarde &) = delete;

private:
    ITelaFechamento *m_tela;
};

QString texto(ClientDataSet &p, const char *campo)
{
    return p.fieldByName(QLatin1String(campo)).asString().trimmed();
}

} // namespace

bool UsaValidadorPagamento(const QString &ufEmitente, const QString &tipoDocumento, bool mfeSemIntegrador)
{
    // The state is compared trimmed and in upper case, so " ce " passes, while the document kind
    // must match "SAT" exactly.
    return ufEmitente.trimmed().toUpper() == QLatin1String("CE") && tipoDocumento == QLatin1String("SAT") &&
           !mfeSemIntegrador;
}

Currency CalculaBaseIcmsVFPe(const std::vector<TItemVendaPdv> &produtos, bool descontoCondicional,
                             const std::function<Currency(const QString &cti)> &percentualBase)
{
    Currency soma;
    for (const TItemVendaPdv &p : produtos) {
        Currency base = p.quantidade.multiplied(p.unitario);
        if (!descontoCondicional)
            base -= p.DescontoTotal();
        // Cents are fixed per item before the percentage applies: 3 × 10.00 less 5.00 gives 25.00,
        // and a 40 percent share adds 10.00. Without a percentualBase function the share is zero.
        base = base.rounded(2);
        const Currency pct = percentualBase ? percentualBase(p.aberto.ctiCfe) : Currency();
        soma += base.multiplied(pct).divided(Currency(100));
    }
    return soma;
}

bool SolicitaPagamentosVFPe(std::vector<TPagamentoAberto> &p, Currency baseIcms, IValidadorPagamentos &v,
                            ITelaFechamento *tela)
{
    // The try surrounds the whole loop, so one exception also leaves the remaining rows unasked;
    // ids already stored stay.
    try {
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i].idForma != 0 || p[i].vfpe.idPagamento != 0)
                continue;
            int id = 0;
            {
                Aguarde aguarde(tela, QStringLiteral("Solicitando pagamento ao VFPe..."));
                id = v.EnviarPagamento(baseIcms, p[i].valor);
            }
            // The sign becomes the local flag and the id is kept positive: -57 is stored as local
            // with id 57. A refusal stores 0, so a later call asks for that row again.
            p[i].vfpe.local = id < 0;
            p[i].vfpe.idPagamento = id < 0 ? -id : id;
            if (id == 0)
                return false;
        }
    } catch (const std::exception &) {
        // the validator out of reach: the cards are taken without its id
    }
    return true;
}

void InformaPagamentosVFPe(std::vector<TPagamentoAberto> &p, int ultimosQuatroDigitos,
                           IValidadorPagamentos &v, ITelaFechamento *tela)
{
    try {
        for (size_t i = 0; i < p.size(); ++i) {
            const TPagamentoAberto &linha = p[i];
            const int forma = linha.idForma;
            if (linha.vfpe.idPagamento == 0 || (forma != 3 && forma != 4) || linha.vfpe.id != 0)
                continue;
            const TCartaoPagamentoVendaPdv cartao = linha.CartaoLido();
            TStatusPagamentoVFPe s;
            s.idPagamento = linha.vfpe.idPagamento;
            s.local = linha.vfpe.local;
            s.codigoAutorizacao = linha.tefAutorizacao.trimmed();
            s.bin = QStringLiteral("000000");
            s.donoCartao = QStringLiteral("00000");
            s.dataExpiracao = QStringLiteral("00000");
            s.instituicaoFinanceira = cartao.administradora.trimmed();
            if (s.instituicaoFinanceira.isEmpty())
                s.instituicaoFinanceira = QStringLiteral("TESTE");
            s.parcelas = linha.parcelasCartao;
            s.codigoPagamento = linha.tef.codigoTransacao.trimmed();
            s.valor = linha.valor;
            s.tipo = cartao.bandeira.trimmed();
            s.ultimosQuatroDigitos = ultimosQuatroDigitos;
            int registro = 0;
            {
                Aguarde aguarde(tela, QStringLiteral("Validando pagamento no VFPe..."));
                registro = v.EnviaStatusPagamento(s);
            }
            // A result of 0 leaves the row unmarked, so another call reports it again.
            if (registro > 0)
                p[i].vfpe.id = registro;
        }
    } catch (const std::exception &) {
        // the card data stays unreported: the sale goes on
    }
}

} // namespace tavil::pos::fechamento
