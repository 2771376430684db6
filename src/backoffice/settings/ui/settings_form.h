#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QHash>
#include <QLineEdit>

#include "platform/ui/kv_num_edit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::shared {
class PreVisualizacaoTeclas;
}

namespace tavil::backoffice {

using platform::ui::TKvNumEdit;

struct TParametroForm;

// "Parâmetros do sistema": the back office's general settings, fourteen pages of shared settings.
class TFormParametrizacoes : public QDialog
{
    Q_OBJECT
public:
    explicit TFormParametrizacoes(QWidget *parent = nullptr);
    ~TFormParametrizacoes() override;

    // After a completed save: the initial-filter option (for the main window's bFiltrosIniciais); the
    // opener re-reads the start-up parameters (LeParametros) here.
    std::function<void(bool filtrosIniciais)> AposGravar;
    // The logged-in employee (initial filters, audit rows); the program-wide value by default.
    int idFuncionario = 0;
    // The new restaurant module is in use: shows the technical-sheet cost option.
    bool braskNovo = false;
    // The program folder, made current again on closing.
    QString sAtual;

    void FormShow();
    void FormActivate();
    bool FormKeyDown(QKeyEvent *event);
    bool FormCloseQuery();
    void FormClose();
    // True when the save completed (the form is then closed).
    bool BitBtnOKClick();
    void BitBtnCancelarClick();

    void ButtonCadAliqICMS_SIMClick();
    void btnNFeConfiguracaoClick();
    void btnDevolucaoClick();
    void CheckBoxSenhaGerenteNFVendaClick();
    void EditCorListraClick();
    void spbInfEstoqueClick();
    void cbUsarTab_PrecoClick();
    // The colour dialog; tests replace it (answers false when cancelled).
    std::function<bool(int &cor)> EscolheCor;

    // The stripe colour as kept (0x00BBGGRR).
    int CorListra() const { return m_corListra; }
    void DefineCorListra(int cor);

    // Controls by object name.
    QWidget *Controle(const QString &nome) const;
    template <typename T> T *Controle(const QString &nome) const { return qobject_cast<T *>(Controle(nome)); }

    QTabWidget *PageControlParametros = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnCancelar = nullptr;
    QPushButton *ButtonCadAliqICMS_SIM = nullptr;
    QPushButton *btnNFeConfiguracao = nullptr;
    QPushButton *btnDevolucao = nullptr;
    QPushButton *spbInfEstoque = nullptr;
    QLabel *LabelTeto1 = nullptr;
    QLabel *LabelTeto2 = nullptr;
    QGroupBox *gbDiferencaAliq = nullptr;
    QComboBox *dblSerieModelo = nullptr;
    QLineEdit *EditCorListra = nullptr;
    bool bEstoqueNegativo = false;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaPaginas();
    QWidget *criaControle(const TParametroForm &p, QWidget *pai);
    void carregaSeries();
    void carregaValor(const TParametroForm &p, const QString &armazenado);
    QString valorParaGravar(const TParametroForm &p) const;
    platform::db::Connection &conexao() const;

    QHash<QString, QWidget *> m_controles;
    int m_corListra = -1;
    bool m_mostrado = false;
    bool m_simples = false;
    std::unique_ptr<shared::PreVisualizacaoTeclas> m_teclas;
};

// Opens the form modally (the main window's "Parâmetros" items); `braskNovo` is the program-wide flag of
// the new restaurant module; `aposGravar` runs after a completed save with the initial-filter option
// (the main window copies it to bFiltrosIniciais and calls LeParametros there).
void AbreParametrizacoes(QWidget *parent, bool braskNovo,
                         std::function<void(bool filtrosIniciais)> aposGravar);

} // namespace tavil::backoffice
