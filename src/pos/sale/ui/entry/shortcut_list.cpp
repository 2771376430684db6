/*
 * Shows the sale screen's shortcut keys as read-only text and acts as a relay for the keyboard
 * while it is open. The constructor writes the fixed lines, and each showing then adds or removes
 * the variable ones and adjusts the height to match. Key presses aimed at the text are diverted to
 * the window's own handler, which closes the list and opens the help or hands the key to
 * repassaTecla.
 */
#include "pos/sale/ui/entry/shortcut_list.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "shared/routines/system/desktop_helpers.h"

namespace tavil::pos {

namespace {

// The initial height follows from the number of entries: 14 lines of 23 pixels plus 30 give 352.
const char *const kLinhas[] = {"ESC - Fecha esta tela / Fecha o sistema",
                               "F1 - Abre tela de Ajuda - Pressione novamente para ver mais detalhes",
                               "F2 - Abre Cupom",
                               "F3 - Fecha Cupom",
                               "F4 - Cancela Item",
                               "F5 - Consulta Item",
                               "F6 - Cancela Cupom",
                               "F7 - Cupons Emitidos",
                               "F8 - Descontos / Acréscimos",
                               "F9 - Fechamento Caixa / Valor unitário do próximo item",
                               "F10 - Configurações",
                               "F11 - Receber Contas",
                               "F12 - Abertura de Gaveta",
                               "INSERT - Importar Orçamento"};
constexpr int kAlturaLinha = 23;

} // namespace

TfmAtalhos::TfmAtalhos(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fmAtalhos"));
    setWindowTitle(QStringLiteral("Funções Atalhos"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // The text edit would otherwise take the key presses itself whenever it has the focus, and the
    // window's handler would not see them.
    Memo1->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Memo1);
    QStringList texto;
    for (const char *l : kLinhas)
        texto << QString::fromUtf8(l);
    Memo1->setPlainText(texto.join(u'\n'));
    resize(520, 30 + int(std::size(kLinhas)) * kAlturaLinha);
    abreAjuda = [] { shared::AbreAjuda(QStringLiteral("pdv.htm")); };
}

QStringList TfmAtalhos::linhas() const
{
    return Memo1->toPlainText().split(u'\n');
}

// Works from the lines already in the text, so repeated showings neither duplicate a line nor keep
// growing the window. From 352 pixels, a first showing with composition adds two lines and gives
// 398; a second changes nothing; one with composition off gives 375.
void TfmAtalhos::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    QStringList l = linhas();
    const QString composicao = QString::fromUtf8(kAtalhoComposicao);
    const QString tabela = QString::fromUtf8(kAtalhoTabelaPreco);
    if (bComposicao_Auto && !l.contains(composicao)) {
        l << composicao;
        resize(width(), height() + kAlturaLinha);
    } else if (!bComposicao_Auto && l.removeAll(composicao) > 0) {
        resize(width(), height() - kAlturaLinha);
    }
    if (!l.contains(tabela)) {
        l << tabela;
        resize(width(), height() + kAlturaLinha);
    }
    Memo1->setPlainText(l.join(u'\n'));
}

bool TfmAtalhos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Memo1 && evento->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(evento));
        // Returning true keeps the key from the text edit, which would otherwise scroll or move
        // its cursor as well.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfmAtalhos::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (evento->key() == Qt::Key_F1) {
        if (abreAjuda)
            abreAjuda();
        close();
        return;
    }
    // The list closes before the key is passed on, so whatever the key starts does not run behind
    // it. The event belongs to Qt and lives only for this call, so the receiver must not keep the
    // pointer.
    close();
    if (repassaTecla)
        repassaTecla(evento);
}

} // namespace tavil::pos
