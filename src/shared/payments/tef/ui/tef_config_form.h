#pragma once

#include <functional>

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// "TEF": the station's choice of its TEF manager for the TEF component and its CliSiTef or file-exchange
// settings (tavilTEF.ini, section TEFFSC), and the test of a manager ("Ativar").
namespace tavil::shared::tef {

// The borderless, screen-centred "Carregando..." window shown while a manager starts.
class TfrmCarregando : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCarregando(QWidget *parent = nullptr);
    QLabel *lblMensagem;
};

class TfrmConfigTefFsc : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmConfigTefFsc(QWidget *parent = nullptr);

    QWidget *PanelPrincipal;
    QComboBox *cbTEF;
    QWidget *PanelSitef;
    QLineEdit *edCodLoja, *edTerminal, *edEndereco;
    QWidget *PanelArq;
    QLineEdit *edReq, *edResp;
    QPushButton *BitBtn1; // Ativar
    QPushButton *BitBtn2; // folder of the requests
    QPushButton *BitBtn3; // folder of the answers
    QPushButton *BitBtn4; // Gravar
    QLabel *lblStatus;

    // The settings file (tavilTEF.ini in the program folder).
    QString ArquivoIni;
    // The folder chooser (title, starting folder); empty when nothing was chosen. Replaceable by tests.
    static std::function<QString(QWidget *, const QString &, const QString &)> EscolhePasta;

    void FormCreate();
    void FormShow();
    void cbTEFChange();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_criado = false;
};

// Installs "TfrmConfigTefFsc" and "TFCadGerenciadoresTEF" in the form registry.
void InstalaFormulariosTEF();

} // namespace tavil::shared::tef
