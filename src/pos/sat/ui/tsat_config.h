#pragma once

#include <memory>

#include "pos/sat/ui/form_sat_dialogo.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QRadioButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::sat {

class TSat;

// The SAT set-up wizard: choose the device model, test communication, give the activation code (or set up
// the network and activate the device), then use the device functions. Opened from the settings screen's
// "Configurar SAT" (class "TfrmSatConfig" of the form registry).
class TfrmSatConfig : public TFormSatDialogo
{
public:
    explicit TfrmSatConfig(int icaixa = 0, platform::db::Connection *pConnection = nullptr,
                           QWidget *parent = nullptr);
    ~TfrmSatConfig() override;

    int icaixa() const { return Ficaixa; }
    void Seticaixa(int caixa);
    std::unique_ptr<TSat> aSat;

    QLabel *lbBemVindo = nullptr;
    QFrame *pnComunicacao = nullptr;
    QComboBox *cbEquipamento = nullptr;
    QPushButton *lbTestarComunicacao = nullptr;
    QLabel *imgComunicacao = nullptr;
    QLabel *lbCaminhoDLL = nullptr;
    QLineEdit *edCaminhoDLL = nullptr;
    QPushButton *btnCaminhoDLL = nullptr;
    QFrame *pnAtivacao = nullptr;
    QLabel *imgAtivacao = nullptr;
    QRadioButton *rbAtivar = nullptr;
    QRadioButton *rbAtivado = nullptr;
    QFrame *pnAtivado = nullptr;
    QLineEdit *edtCodigoAtivacao = nullptr;
    QPushButton *lbTestarCodigoAtivacao = nullptr;
    QFrame *pnAtivar = nullptr;
    QPushButton *lbConfigurarConexao = nullptr;
    QPushButton *lbAtivarEquipamento = nullptr;
    QFrame *pnFuncoes = nullptr;
    QPushButton *lbFuncAssociarAssinatura = nullptr;
    QPushButton *lbFuncTesteFimAFim = nullptr;
    QCheckBox *cbTesteSatAssociado = nullptr;
    QPushButton *lbFuncTrocarCodigoAtivacao = nullptr;
    QLabel *imgFuncTrocarCodigoAtivacao = nullptr;
    QLabel *lbDescTrocarCodigoAtivacao = nullptr;
    QPushButton *lbFuncConfigRede = nullptr;
    QPushButton *lbFuncConsultarStatus = nullptr;
    QPushButton *lbFuncExtrairLogs = nullptr;
    QPushButton *lbFuncBloquearSat = nullptr;
    QPushButton *lbFuncDesbloquearSat = nullptr;
    QPushButton *lbFuncAtualizarSat = nullptr;

    // The folder chooser of "..." (start folder) -> chosen folder, empty when cancelled.
    std::function<QString(const QString &inicio)> EscolhePasta;

    void TestaComunicacao();
    void HabilitaPainel(QWidget *painel, bool estado);
    // Whether a step image shows the OK picture.
    static bool ImagemOk(const QLabel *imagem);

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CarregaConfiguracao();
    void MostraCaminhoDLL();
    void cbEquipamentoChange();
    void lbTestarComunicacaoClick();
    void lbTestarCodigoAtivacaoClick();
    void lbConfigurarConexaoClick();
    void lbAtivarEquipamentoClick();
    void GravaCodigoAtivacao();
    void RecarregaCodigoETesta();
    void SetImagem(QLabel *imagem, bool ok);
    QPushButton *Funcao(const char *nome, const QString &titulo, const QString &descricao, int x, int y,
                        QLabel **imagem = nullptr, QLabel **rotuloDescricao = nullptr);
    // Empty when the model's files are all there; else the first missing one.
    QString ArquivoFaltando(const QString &modelo);

    int Ficaixa = 0;
    platform::db::Connection *m_conexao = nullptr;
    bool m_mostrado = false;
    bool m_carregando = false;
};

// Installs "TfrmSatConfig" in the form registry: the owner's property "icaixa" gives the register number.
void InstalaConfiguracaoSat();

} // namespace tavil::pos::sat
