// The about box of the sale screen: the point of sale's splash, closed by a click or Esc.
#include "pos/sale/ui/main_screen.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>

#include "shared/routines/ui/presentation_form.h"

namespace tavil::pos {

namespace {

// The splash closes itself; the dialog that holds it ends with it.
class FechaComApresentacao : public QObject
{
public:
    explicit FechaComApresentacao(QDialog &dialogo) : QObject(&dialogo), m_dialogo(dialogo) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Close)
            m_dialogo.accept();
        return QObject::eventFilter(objeto, evento);
    }

private:
    QDialog &m_dialogo;
};

} // namespace

void TFormPrincipal::imgSobreClick()
{
    if (bCupomAberto)
        return;
    QDialog caixa(this);
    caixa.setObjectName(QStringLiteral("FormSobre"));
    caixa.setWindowTitle(QStringLiteral("Sobre"));
    caixa.setWindowFlag(Qt::FramelessWindowHint);
    caixa.setAttribute(Qt::WA_TranslucentBackground);
    auto *apresentacao = new shared::TFormApresentacao(m_dm, &caixa);
    apresentacao->NomePrograma = QStringLiteral("Tavil CFE");
    apresentacao->FechaSomenteComTag = true;
    apresentacao->Tag = 1;
    apresentacao->lblAvisoLegal->hide();
    apresentacao->LabelStatus->clear();
    apresentacao->LabelStatus->hide();
    apresentacao->LabelVersaoArquivo->setText(QStringLiteral("Versão do arquivo: ") + VersaoArquivo);
    apresentacao->LabelVersaoArquivo->show();
    // Inside the dialog rather than a window of its own.
    apresentacao->setWindowFlags(Qt::Widget);
    apresentacao->move(0, 0);
    apresentacao->show();
    apresentacao->installEventFilter(new FechaComApresentacao(caixa));
    caixa.setFixedSize(apresentacao->size());
    m_ganchos.executaModal(caixa);
}

} // namespace tavil::pos
