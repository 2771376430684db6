/*
 * Runs the closing sequence on behalf of the payment hub window. Hooks the caller left empty are
 * filled with ones that act on the hub, the sale's values are copied from the hub into the
 * sequence, and Executa then gives the result.
 */
#include "pos/closing/sequence/ui/hub_confirmation.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "platform/ui/db_grid.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/sale/closing/ui/closing_hub_form.h"

namespace tavil::pos::fechamento {

TResultadoFechamento ConfirmaPeloHub(TFormFechamentoPagamento &hub, TGanchosSequencia ganchos,
                                     const std::function<void(TSequenciaFechamento &)> &configura)
{
    // A hook that the caller supplies is kept; the same holds for each of the hooks below. The
    // defaults hold the hub by reference, so it must outlive the sequence.
    if (!ganchos.foca)
        ganchos.foca = [&hub](TFocoFechamento foco) {
            QWidget *w = nullptr;
            switch (foco) {
            case TFocoFechamento::TotalCupom: w = hub.KvDBTotalCupom; break;
            case TFocoFechamento::Formas: w = hub.ListBoxFormas; break;
            case TFocoFechamento::Pagamentos: w = hub.dbgPagamentos; break;
            case TFocoFechamento::BotaoOk: w = hub.botaoOk(); break;
            case TFocoFechamento::CompTroca: w = hub.cbCompTroca; break;
            }
            // A hidden or disabled control is passed over, and the focus stays where it was.
            if (w && w->isEnabled() && w->isVisible())
                w->setFocus();
        };
    if (!ganchos.fechaHub)
        ganchos.fechaHub = [&hub](bool gravada) { gravada ? hub.accept() : hub.reject(); };
    if (!ganchos.informaCliente)
        ganchos.informaCliente = [&hub] {
            // The hook reports success only if the client dataset ends up with a row whose
            // ID_CLIENTE is above zero, however the client dialog was left.
            hub.AlteraCliente(false);
            auto &c = hub.gravacao().cdsCliente;
            return c.recordCount() > 0 && c.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger() > 0;
        };
    if (!ganchos.informaClienteSC)
        ganchos.informaClienteSC = [&hub] { hub.AlteraCliente(true); };
    if (!ganchos.aplicaConvenio)
        ganchos.aplicaConvenio = [&hub] { return hub.AplicaDescontoConvenio(); };
    TSequenciaFechamento s(hub.pagamentos(), std::move(ganchos));
    s.tipoDocumento = hub.contexto().tipoDocumento;
    s.ufEmitente = hub.contexto().ufEmitente;
    s.mfeSemIntegrador = hub.MFE_SemIntegrador;
    s.primeiroCupom = hub.contexto().PrimeiroCupom;
    s.valorAdiantado = hub.FValorAdiantado;
    s.trocoComoCredito = hub.bUtilizarTrocoComoCredito;
    s.valorTrocoComoCredito = hub.cValorTrocoComoCredito;
    s.subtraiIcmsDesonerado = hub.parametros.subtrair == QLatin1String("S");
    s.icmsDesonerado = hub.cVLR_ICMS_Desonerado;
    // Runs after the hub's values are in place, so the caller can override any of them, and before
    // the sequence starts.
    if (configura)
        configura(s);
    return s.Executa();
}

} // namespace tavil::pos::fechamento
