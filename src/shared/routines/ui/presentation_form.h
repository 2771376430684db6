#pragma once

#include <functional>

#include <QWidget>

class QLabel;

namespace tavil::shared {

class TDM;

// The splash of the programs: opens the database at its first showing (when still closed; a failure ends
// the program inside the connect routine) and shows the reseller's contact when the installation has one.
// Clicking it or pressing Esc closes it without effect on the start-up; with FechaSomenteComTag it closes
// only when Tag is 1 (the point of sale's about window), so a click during the start-up does nothing.
// The point of sale shows its status line (LabelStatus) and file version (LabelVersaoArquivo) too.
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
    QLabel *LabelStatus;
    QLabel *LabelVersaoArquivo;

    // The program's name drawn on the picture.
    QString NomePrograma = QStringLiteral("Tavil Store");
    bool FechaSomenteComTag = false;
    int Tag = 0;

    // The database-path dialog offered by F2 (set by the program body, which checks the diagnostic switch).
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

// The splash picture (601 x 549) with the program's name: drawn, as the installation ships no picture of
// its own.
QPixmap ImagemApresentacao(const QString &nomePrograma = QStringLiteral("Tavil Store"));

} // namespace tavil::shared
