#pragma once

#include <functional>

#include <QDialog>

#include "backoffice/finance/boleto/billing/impressoes_venda.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tavil::platform::db {
class Connection;
}

// "Impressões de venda": after a sale with instalments (or a renegotiation) the user chooses the billing
// document of the new receivables: boleto (registered first when the wallet registers by API), booklet with
// PIX, card bearer, trade bill, promissory note, or none.
namespace tavil::backoffice {

class TFormImpressoes_venda : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int iid_nfvenda MEMBER iid_nfvenda)
    Q_PROPERTY(int id_renegociacao MEMBER id_renegociacao)
    Q_PROPERTY(int iid_cte MEMBER iid_cte)
    Q_PROPERTY(int idLocacao MEMBER idLocacao)
    Q_PROPERTY(bool parcelasVinculadas MEMBER parcelasVinculadas)
public:
    explicit TFormImpressoes_venda(QWidget *parent = nullptr, platform::db::Connection *ConexaoT = nullptr);

    int iid_nfvenda = 0;
    int id_renegociacao = 0;
    int iid_cte = 0;
    int idLocacao = 0;
    bool parcelasVinculadas = false;

    // The document forms and the PIX key picker (replaceable: tests). The boleto form is given its composed
    // boletos and shown; the others the first receivable.
    std::function<void(int idCtaRec, bool verificaConfig)> abreCarne;
    std::function<void(int idCtaRec)> abreDuplicata;
    std::function<void(int idCtaRec)> abrePromissoria;
    std::function<QString(int idConta)> escolheContaPix;
    // What registers the boletos of an API wallet (replaceable: tests reach the banks' stand-in).
    std::function<void(class TBoletoWS &)> configuraWS;
    // Shows the boleto form with its composed boletos.
    std::function<void(QDialog &formBoleto)> mostraFormBoleto;

    QString documento() const;
    void setDocumento(const QString &texto);
    void Gravar();

    QGroupBox *RadioGroupDocumento;
    QComboBox *dblDocumento_Cobranca, *dblConta_Portador, *dblContaBancaria;
    QCheckBox *chbxImprimirBoletoEntrada;
    QLabel *lblValor, *LabelBoletoPortador, *LabelContaBancaria;
    QPushButton *btnGravar, *btnCancelar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TOrigemImpressoes origem() const;
    void RadioGroupDocumentoClick();
    void btnGravarClick();
    void gravaBoleto();
    void gravaCarne();
    void gravaCartao();
    void carregaListas();

    platform::db::Connection &m_conexao;
    std::vector<QRadioButton *> m_opcoes;
};

// Installs "TFormBoletoDeCobranca", "TFConfigPixBoleto", "TFormImpressoes_venda", "TFormCarneFast",
// "TFormDuplicataFast", "TFormNotaPromissoria" and the sale invoice's after-save step that opens the dialog.
void InstalaFormulariosCobranca();

} // namespace tavil::backoffice
