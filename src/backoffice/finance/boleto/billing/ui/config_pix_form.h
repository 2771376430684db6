#pragma once

#include <functional>
#include <vector>

#include <QDialog>

#include "backoffice/finance/boleto/billing/conta_pix.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

// "Configuração de conta para geração de QRCode PIX": the store's bank accounts registered at the PIX charge
// service, one row each; "Incluir"/"Alterar" edit a row, "Gravar" checks it, registers it at the service and
// saves what the service answered.
namespace tavil::backoffice {

class TFConfigPixBoleto : public QDialog
{
    Q_OBJECT
public:
    explicit TFConfigPixBoleto(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    // The PIX service's settings (replaceable: tests reach the stand-in); the certificate file dialog.
    std::function<shared::ConfiguracaoPix()> configuracao;
    std::function<QString(const QString &filtro)> escolheCertificado;

    void Carrega();
    void Incluir();
    void Alterar();
    bool Gravar();
    void CancelarRegistro();
    bool emEdicao() const { return m_edicao; }

    QTableWidget *DBGrid;
    QComboBox *cbConta, *cbBancoPix, *cbTipo, *cbUF, *cbCidade;
    QLineEdit *edtChavePix, *edtClientId, *edtClientSecret, *edtCertificado, *edtSenhaCertificado, *edtNome,
        *edtCnpjCpf;
    QPushButton *btnCertificado;
    QCheckBox *chkUsaNfce, *chkIntegrado;
    QLabel *lblAvisoEstatico, *lblCertificado;
    QPushButton *btnIncluir, *btnAlterar, *btnGravar, *btnCancelarRegistro, *btnOK, *btnCancelar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TContaPix doFormulario() const;
    void mostra(const TContaPix &c);
    void modo(bool edicao);
    void bancoPixAlterado();
    void contaAlterada();
    void ufAlterada();
    void atualizaAviso();

    platform::db::Connection &m_conexao;
    std::vector<TContaPix> m_contas;
    TContaPix m_atual;
    bool m_edicao = false;
    bool m_carregado = false;
    QWidget *m_detalhe = nullptr;
};

} // namespace tavil::backoffice
