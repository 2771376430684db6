#pragma once

#include <functional>
#include <memory>

#include <QDialog>

#include "shared/payments/tef/tef_processo.h"

class QLabel;

namespace tavil::platform::db {
class Connection;
}

// The point of sale's and the sale invoice's TEF form: a small window with the operator message, over the
// shield, driving TProcessoTEF (the file exchange with TEF Dial or the SiTef client). One per program:
//
//     TFormTEF::IniciaTEF("tefdial", arquivoEstacao, true, &conexao);
//     TFormTEF::Instancia()->Processo().Ultimo_Cartao = true;
//     const TResposta_TEF r = TFormTEF::Instancia()->Processo().TransacaoCRT(valor);
//     TFormTEF::FinalizaTEF();
namespace tavil::shared::tef {

class TfrmTEFComprovante;

class TFormTEF : public QDialog
{
    Q_OBJECT
public:
    // Creates the form when missing and sets the client type, the station file and the folders; with
    // `bMostraMsg` shows the shield, the form and "Aguarde, processando TEF...".
    static TFormTEF *IniciaTEF(const QString &sTipoTef, const QString &sArqIni, bool bMostraMsg,
                               platform::db::Connection *conexao = nullptr);
    // Closes and frees the form and the shield and releases the input grab.
    static void FinalizaTEF();
    static TFormTEF *Instancia();
    // The supervisor's consent asked when the operator answers that the receipt was not printed (true: a
    // valid password). The point of sale installs its supervisor dialog; without one, the login form's
    // SolicitaSenhaSupervisor asks. Returns the previous one.
    using PedidoSenhaSupervisor = std::function<bool()>;
    static PedidoSenhaSupervisor DefinePedidoSenhaSupervisor(PedidoSenhaSupervisor pedido);

    TProcessoTEF &Processo() { return m_processo; }
    void MostraMensagem(const QString &sMensagem) { m_processo.MostraMensagem(sMensagem); }

    QLabel *lbTitulo = nullptr;

protected:
    // Painted in the sale screen's current scheme colour (the point-of-sale dialogs' line colour) when the
    // point of sale applied a scheme; otherwise in its own light grey.
    void showEvent(QShowEvent *evento) override;

private:
    explicit TFormTEF(QWidget *parent = nullptr);
    void InstalaGanchos();

    TProcessoTEF m_processo;
    TfrmTEFComprovante *m_comprovante = nullptr;
};

} // namespace tavil::shared::tef
