#pragma once

#include <functional>

#include <QDialog>

#include "backoffice/main/company_record.h"
#include "shared/routines/ui/focus_exit.h"
#include "shared/routines/ui/photo_frame.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Dados do Emitente": creates or edits the company record. Ends with Accepted only after a save.
class TFormCadEmitente : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCadEmitente(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // Addresses of the search pages (settings of the installation).
    QString sEnderecoBuscaCEP =
        QStringLiteral("https://buscacepinter.correios.com.br/app/endereco/index.php");
    QString sEnderecoBuscaCNAE = QStringLiteral("https://concla.ibge.gov.br/busca-online-cnae.html");
    QString sEnderecoSintegra = QStringLiteral("http://www.sintegra.gov.br");

    QTabWidget *PageControl;
    QLineEdit *DBEditNOME, *DBEditNOME_FANTA, *DBEditCONTATO, *DBEditEND_CEP, *DBEditEND_LOGRAD,
        *DBEditEND_NUMERO, *DBEditEND_COMPLE, *DBEditEND_BAIRRO, *DBEditDDD_COMER, *DBEditFONE_COMER,
        *DBEditDDD_FAX, *DBEditFONE_FAX, *DBEditDDD_CELUL, *DBEditFONE_CELUL, *DBEditCNPJ, *DBEditINSC_ESTAD,
        *DBEditINSC_MUNIC, *DBEditEMAIL_CONT, *DBEditSITE, *DBEditCNAE;
    QComboBox *DBComboBoxEND_TIPO, *ComboBoxUF, *dblCIDADE_SIS, *dblRAMO_SIS;
    QRadioButton *RadioSimplesSim, *RadioSimplesNao;
    QGroupBox *DBRadioGroupSIMPLES, *RadioGroupCRT;
    QRadioButton *RadioCRTNormal, *RadioCRTExcedido;
    QTableWidget *ValueListEditorST;
    QPushButton *BitBtnOK, *BitBtnCancelar, *BitBtnRestaurarBackup;
    QToolButton *spdbtnCNPJ_CPF, *SpeedButtonCEP, *SpeedButtonCNAE;
    // Tab "Faixas de enquadramento" (users of the tax-rule service): the brackets and the special regime.
    QWidget *TabSheetFaixas;
    QListWidget *ListBoxFaixas;
    QGroupBox *RadioGroupRegimeEspecial;
    QRadioButton *RadioRegimeNenhum, *RadioRegimeRestaurantes, *RadioRegimeAcougues, *RadioRegimeCarnes;
    // Tab "Logomarca": the record-photo frame (its menu: "Procurar foto", "Limpar foto").
    shared::TFrFoto *FrFoto1;

    // "S" when the store uses the tax-rule service (parameter IMENDES, read when the form shows).
    QString sUsuario_IMendes;
    // The picture file chosen by "Procurar foto" (default: the frame's own file dialog; empty: cancelled).
    std::function<QString()> EscolheFoto;
    // Runs a dialog the form opens (default: exec).
    std::function<int(QDialog &)> executaDialogo;
    // Reloads the approximate-tax rates after a save (default: AtualizaAliquotasIBPT).
    std::function<void()> AtualizaAliquotas;

    void FormShow();
    void BitBtnOKClick();
    void BitBtnRestaurarBackupClick();
    // The exit steps of the boxes.
    void DBEditCNPJExit();
    bool DBEditCNAEExit();
    void ComboBoxUFExit();
    // Leaving the CEP: a blank one is refused; the city is taken from the postal-code history.
    void DBEditEND_CEPExit();
    void DBRadioGroupSIMPLESClick();
    // "Copiar dados no site da Receita Federal": the registry look-up dialog, its answer copied on "Aplicar".
    void spdbtnCNPJ_CPFClick();
    // The Simples option changed: the bracket list for it, nothing selected.
    void DBRadioGroupSIMPLESChange();
    // The frame's menu items, forwarded to the frame's own handlers.
    void FrFoto1ProcurarFotoClick();
    void FrFoto1LimparfotoClick();
    // The logo as it will be written (JPEG; empty: none).
    const QByteArray &Logo() const { return m_logo; }
    // The row as the form holds it.
    DadosEmitente Dados() const;
    // The control of a check's focus.
    QWidget *Controle(CampoEmitente campo) const;

    // The area-code boxes' key handler: a numeric-keypad digit released while the box holds 2 characters
    // moves the focus on (the key is swallowed); the main keyboard's digits don't. True when handled.
    bool DDDKeyUp(QLineEdit *ddd, QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter on a focused button presses it (the buttons are no default ones, so that Enter in a field
    // never saves).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void carregaCidades();
    void selecionaCidade(int idCidade);
    void mostraLogo();
    void tomaLogoDoQuadro();
    void preencheFaixas();

    platform::db::Connection &m_conexao;
    bool m_mostrado = false;
    shared::TSaidaDeCampo m_saida;
    QButtonGroup *m_simples;
    QButtonGroup *m_crt;
    QButtonGroup *m_regimeEspecial;
    QByteArray m_logo;
};

} // namespace tavil::backoffice
