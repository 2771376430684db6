#pragma once

#include <functional>

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared::pos {

// The configuration of the POS-terminal server (host, port, waiting time, printing on the terminal) and of
// the terminals of each till (TB_CONFIG_DAXO). The connection is tested with a test order before it is saved.
class TfraConfigDaxo : public QWidget
{
    Q_OBJECT
public:
    TfraConfigDaxo(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QString ServidorConfig_Daxo;
    QString PortaConfig_Daxo;
    bool Testou_Conexao = false;
    qint64 Tam_Download = 0; // the announced size of the installer's download in progress
    // The save dialog of the downloaded installer (a QFileDialog by default): the chosen path, empty when
    // cancelled.
    std::function<QString(const QString &sugerido)> EscolheArquivo;
    bool bUsarCaixa001() const { return m_usarCaixa001; }

    QLineEdit *EditCaminhoServer;
    QLineEdit *edtPorta_Daxo;
    QSpinBox *seEdtTimeOut;
    QCheckBox *chkImpPOS;
    QPushButton *bitbtnGravaDaxo;
    QComboBox *cbCaixas;
    QComboBox *cbIntegradora;
    QLineEdit *edtSerialPOS;
    QLineEdit *edtApelido;
    QComboBox *cbModeloPOS;
    QLineEdit *edtCodAtivacao;
    QLabel *lblCodAtivacao;
    QCheckBox *chkImpComprovante;
    QPushButton *bitbtnGravaPOS;
    QTableWidget *DBGrid2;
    QPushButton *bitbtnExcluiPOS;
    QPushButton *BitBtnDownload;

public Q_SLOTS:
    // Fills the till box with the active tills, the first one chosen, and stores the server as last loaded
    // or saved as the shared DAXO_CAMINHO_SERVER; the settings windows call it again when their page is
    // shown.
    void Carrega_Caixas();
    void SetbUsarCaixa001(bool valor);
    void bitbtnGravaDaxoClick();
    void bitbtnGravaPOSClick();
    void bitbtnExcluiPOSClick();
    void cbIntegradoraChange();
    void seEdtTimeOutExit();
    void BitBtnDownloadClick();
    void IdHTTP1WorkBegin(qint64 total);
    void IdHTTP1Work(qint64 recebidos);
    void IdHTTP1WorkEnd();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CarregaConfiguracoes();
    void CarregaGrade();
    void AjustaCamposIntegradora();
    bool ValidaServidorPorta();
    void Informa(const QString &texto, QWidget *foco);
    bool TestaConexao();
    void SalvaInstalador(const QString &baixado);

    platform::db::Connection &m_conexao;
    bool m_usarCaixa001 = false;
    QLabel *lblServidor;
    QLabel *lblPorta;
    QLabel *lblCaixa;
    QLabel *lblIntegradora;
    QLabel *lblSerial;
    QLabel *lblModelo;
};

// Installs the frame in the form registry under "TfraConfigDaxo" (on the main connection) and the closing of
// the wait popup in the client.
void InstalaConfigDaxo();

} // namespace tavil::shared::pos
