#pragma once

#include <functional>
#include <vector>

#include <QDialog>

#include "backoffice/finance/boleto/composition/composicao_boleto.h"
#include "backoffice/finance/boleto/printing/emissao_boleto.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

namespace tavil::backoffice::boleto {

// The boleto document form ("Boleto Bancário"): its callers compose one boleto per receivable with
// PreparaBoletoFR, then the user chooses where the boletos go and confirms with OK (Gravar): every nosso
// número is stored and the boletos are previewed, written to PDF files, printed, sent by e-mail (one per
// document) or queued for WhatsApp, on the standard page or as booklet coupons.
class TformBoletoBancarioFast : public QDialog
{
    Q_OBJECT
public:
    // `conexao`: the connection of the form and of its composition, storing and e-mail (null: the main one).
    explicit TformBoletoBancarioFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TformBoletoBancarioFast() override;

    platform::db::Connection &ConexaoThread() const { return m_conexao; }
    bool bGrupo() const { return m_composicao.bGrupo; }
    void setBGrupo(bool grupo) { m_composicao.bGrupo = grupo; }
    bool utilizaMessenger = false;

    bool PreparaBoletoFR(const TArgumentosBoleto &argumentos)
    {
        return m_composicao.PreparaBoletoFR(argumentos);
    }
    TComposicaoBoleto &composicao() { return m_composicao; }
    std::vector<TBoletoFR> &boletos() { return m_composicao.boletos(); }

    // OK: stores and emits.
    void Gravar();
    bool EmiteBoletos();
    QStringList GerarPDFs();

    TFormaEmissao formaEmissao() const;
    void setFormaEmissao(TFormaEmissao forma);
    QString caminhoPDF() const;
    void setCaminhoPDF(const QString &pasta);

    // What opens a prepared report in the preview window, chooses a folder and prints (replaceable: tests).
    std::function<void(platform::report::Report &)> mostraVisualizacao;
    std::function<QString(const QString &inicio)> selecionaPasta;
    std::function<bool(platform::report::Report &)> imprime;

    // Components
    QLabel *lbLocalImpressao;
    QComboBox *cbLocalImpressao;
    QLabel *lbCaminhoPDF;
    QLineEdit *edCaminhoPDF;
    QPushButton *btnSalvarArquivo;
    QCheckBox *chbxCarne;
    QCheckBox *chbxComprovanteEntrega;
    QPushButton *btnGravar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cbLocalImpressaoChange();
    void cbLocalImpressaoExit();
    void btnSalvarArquivoClick();
    void chbxCarneClick();
    void leFormaEmissaoIni(bool comPadrao);
    TModeloBoleto modelo() const;
    bool emite();

    platform::db::Connection &m_conexao;
    TComposicaoBoleto m_composicao;
    TEmitenteBoleto m_emitente;
    bool m_aberto = false;
};

} // namespace tavil::backoffice::boleto
