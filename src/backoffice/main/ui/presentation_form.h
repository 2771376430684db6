#pragma once

#include <functional>

#include <QWidget>

class QLabel;

namespace tavil::shared {
class TDM;
}

namespace tavil::backoffice {

// The splash of the back office: opens the database at its first showing and shows the reseller's
// contact when the installation has one. Clicking it or pressing Esc closes it without effect on the
// start-up.
class TFormApresentacao : public QWidget
{
    Q_OBJECT
public:
    explicit TFormApresentacao(shared::TDM &dm, QWidget *parent = nullptr);

    QLabel *ImageSplash;
    QLabel *LabelAguarde;
    QLabel *LabelLinhaInferior;
    QLabel *LabelAguardeGenerico;
    QLabel *lblNomeRevenda;
    QLabel *lblParceiro;
    QLabel *lblFone;
    QLabel *lblEmail;
    QLabel *lblAvisoLegal;
    QLabel *lblInformacoes;

    // The database-path dialog offered by F2 with the diagnostic switch on (set by the program body).
    std::function<void()> AbreCaminhoBanco;
    // Whether the main window exists already (then the "Mais informações" link shows).
    std::function<bool()> PrincipalExiste;

    // The steps of the first showing: paths, database globals, the connection, picture and contacts.
    void FormShow();

    // The design size of the reseller's name and the width it is given.
    static constexpr int kLarguraNomeRevenda = 260;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    shared::TDM &m_dm;
    bool m_mostrado = false;
};

// The splash picture (601 x 549): drawn, as the installation ships no picture of its own.
QPixmap ImagemApresentacao();

} // namespace tavil::backoffice
