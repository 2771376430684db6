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

int inteiro(ClientDataSet &p, const char *campo)
{
    return p.fieldByName(QLatin1String(campo)).asInteger();
}

QString texto(ClientDataSet &p, const char *campo)
{
    return p.fieldByName(QLatin1String(campo)).asString().trimmed();
}

} // namespace

bool UsaValidadorPagamento(const QString &ufEmitente, const QString &tipoDocumento, bool mfeSemIntegrador)
{
    return ufEmitente.trimmed().toUpper() == QLatin1String("CE") && tipoDocumento == QLatin1String("SAT") &&
           !mfeSemIntegrador;
}

Currency CalculaBaseIcmsVFPe(const std::vector<TItemVendaAberto> &produtos, bool descontoCondicional,
                             const std::function<Currency(const QString &cti)> &percentualBase)
{
    Currency soma;
    for (const TItemVendaAberto &p : produtos) {
        Currency base = p.item.quantidade.multiplied(p.item.unitario);
        if (!descontoCondicional)
            base -= p.desconto;
        base = base.rounded(2);
        const Currency pct = percentualBase ? percentualBase(p.ctiCfe) : Currency();
        soma += base.multiplied(pct).divided(Currency(100));
    }
    return soma;
}

bool SolicitaPagamentosVFPe(ClientDataSet &p, Currency baseIcms, IValidadorPagamentos &v,
                            ITelaFechamento *tela)
{
    try {
        for (int i = 1; i <= p.recordCount(); ++i) {
            p.setRecNo(i);
            if (inteiro(p, "ID_FORMAPAG") != 0 || inteiro(p, "VFPEIDPAG") != 0)
                continue;
            int id = 0;
            {
                Aguarde aguarde(tela, QStringLiteral("Solicitando pagamento ao VFPe..."));
                id = v.EnviarPagamento(baseIcms, p.fieldByName(QStringLiteral("VALOR")).asCurrency());
            }
            p.edit();
            p.fieldByName(QStringLiteral("VFPEIDLOCAL")).setValue(id < 0);
            p.fieldByName(QStringLiteral("VFPEIDPAG")).setValue(id < 0 ? -id : id);
            p.post();
            if (id == 0)
                return false;
        }
    } catch (const std::exception &) {
        // the validator out of reach: the cards are taken without its id
    }
    return true;
}

void InformaPagamentosVFPe(ClientDataSet &p, int ultimosQuatroDigitos, IValidadorPagamentos &v,
                           ITelaFechamento *tela)
{
    try {
        for (int i = 1; i <= p.recordCount(); ++i) {
            p.setRecNo(i);
            const int forma = inteiro(p, "ID_FORMAPAG");
            if (inteiro(p, "VFPEIDPAG") == 0 || (forma != 3 && forma != 4) || inteiro(p, "VFPEID") != 0)
                continue;
            TStatusPagamentoVFPe s;
            s.idPagamento = inteiro(p, "VFPEIDPAG");
            s.local = p.fieldByName(QStringLiteral("VFPEIDLOCAL")).asBoolean();
            s.codigoAutorizacao = texto(p, "TEFCODAUTORIZACAO");
            s.bin = QStringLiteral("000000");
            s.donoCartao = QStringLiteral("00000");
            s.dataExpiracao = QStringLiteral("00000");
            s.instituicaoFinanceira = texto(p, "CARTAOADM");
            if (s.instituicaoFinanceira.isEmpty())
                s.instituicaoFinanceira = QStringLiteral("TESTE");
            s.parcelas = inteiro(p, "CARTAONUMPARCELAS");
            s.codigoPagamento = texto(p, "TEFCODIGOTRANSACAO");
            s.valor = p.fieldByName(QStringLiteral("VALOR")).asCurrency();
            s.tipo = texto(p, "CARTAOBANDEIRA");
            s.ultimosQuatroDigitos = ultimosQuatroDigitos;
            int registro = 0;
            {
                Aguarde aguarde(tela, QStringLiteral("Validando pagamento no VFPe..."));
                registro = v.EnviaStatusPagamento(s);
            }
            if (registro > 0) {
                p.edit();
                p.fieldByName(QStringLiteral("VFPEID")).setValue(registro);
                p.post();
            }
        }
    } catch (const std::exception &) {
        // the card data stays unreported: the sale goes on
    }
}

} // namespace tavil::pos::fechamento
