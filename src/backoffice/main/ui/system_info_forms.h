#pragma once

#include <QDialog>

#include "shared/routines/ui/padrao_form_geral.h"

class QLabel;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// Fills the two-column list ("Informação", "Conteúdo") with the system's rows; the first row's key in bold.
void PreencheInformacoesSistema(QTableWidget *lista, platform::db::Connection &conexao);

// "Informações do Sistema": what is installed, on the base dialog, read only.
class TFInformacoesSistema : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFInformacoesSistema(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QTableWidget *vllstedInformacao;
    QLabel *lblAno;

    void FormShow() override;
    void btngravarClick() override;

private:
    platform::db::Connection &m_conexao;
};

// The about window: the program's picture, the reseller's contact and the same list.
class TfrmSobre : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QLabel *imgAll;
    QLabel *lblNomeRevenda;
    QLabel *lblParceiro;
    QLabel *lblFone;
    QLabel *lblEmail;
    QTableWidget *vllstedInformacao;

    void FormShow();
    void imgAllClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::db::Connection &m_conexao;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice
