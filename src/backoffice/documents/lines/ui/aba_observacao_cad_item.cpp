/*
 * Shows the line's observation in a plain-text edit and writes each change straight back to the
 * OBSERVACAO field of the line. Text reaches the edit from the line, from typing or from the
 * product's fields, and every route ends in the same textChanged handler, which is the only writer
 * of that field. The editor's m_mostrandoLinha flag tells showing a line apart from changing it.
 * The event filter takes the shortcut keys before the edit sees them, and F4 alone writes to the
 * document header instead of the line.
 */
#include "backoffice/documents/lines/ui/aba_observacao_cad_item.h"

#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

#include <QTextCursor>

#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice::items {

TAbaObservacaoCadItem::TAbaObservacaoCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario)
    : QObject(&editor), m_editor(editor)
{
    dbredtItemObserv = new QPlainTextEdit(aba);
    dbredtItemObserv->setObjectName(QStringLiteral("dbredtItemObserv"));
    dbredtItemObserv->installEventFilter(this);
    dbredtItemObserv->setToolTip(QStringLiteral("F2 para copiar a descrição complementar do produto\n"
                                                "F3 para copiar a observação do produto\n"
                                                "F4 para copiar a observação para as informações "
                                                "complementares da NF"));
    formulario->addRow(dbredtItemObserv);
    // the observation takes 500 characters at most
    shared::LimitaTamanhoTexto(dbredtItemObserv, kTamanhoObservacao);
    // the keys' hint wraps to the tab's width
    auto *teclas =
        new QLabel(QStringLiteral("F2 - descrição complementar do produto   F3 - observação do produto   "
                                  "F4 - copiar para as informações complementares da nota"),
                   aba);
    teclas->setWordWrap(true);
    formulario->addRow(teclas);
    // While m_mostrandoLinha is set the text is only being shown, so nothing goes back to the
    // line. The cut to the limit holds here whatever put the text in the edit.
    connect(dbredtItemObserv, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_editor.m_mostrandoLinha)
            DefineCampo(m_editor.m_hospede.Linhas(), QStringLiteral("OBSERVACAO"),
                        dbredtItemObserv->toPlainText().left(kTamanhoObservacao));
    });
}

void TAbaObservacaoCadItem::MostraObservacao(const ClientDataSet &l)
{
    // setPlainText emits textChanged, so m_mostrandoLinha must be set by now or the text shown is
    // written back to the line as a change.
    dbredtItemObserv->setPlainText(TextoCampo(l, QStringLiteral("OBSERVACAO")));
}

bool TAbaObservacaoCadItem::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == dbredtItemObserv && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3 || k->key() == Qt::Key_F4) {
            dbredtItemObservKeyDown(k->key());
            return true;
        }
        // Enter without Ctrl falls through to the base filter, which lets the edit insert its line
        // break.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            k->modifiers() & Qt::ControlModifier) {
            m_editor.KvDBEditQuantidade->setFocus();
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void TAbaObservacaoCadItem::dbredtItemObservKeyDown(int key)
{
    const QString atual = dbredtItemObserv->toPlainText();
    if (key == Qt::Key_F2 || key == Qt::Key_F3) {
        const QString extra = m_editor.CampoProduto(key == Qt::Key_F2 ? "DESC_CMPL" : "OBSERVACAO");
        // The message does not stop the copy: the text is still appended through AnexaAteLimite
        // below.
        if (key == Qt::Key_F3 && extra.size() > kTamanhoObservacao)
            shared::MostraMensagem(QString::fromUtf8(kMsgObservacaoLonga), MessageKind::Information);
        // No field is written here because textChanged does it. The cursor is moved afterwards
        // since setPlainText leaves it at the start.
        dbredtItemObserv->setPlainText(AnexaAteLimite(atual, extra));
        dbredtItemObserv->moveCursor(QTextCursor::End);
    } else if (key == Qt::Key_F4) {
        // F4 takes the product's observation, not the text in the edit. No is the default button,
        // and any answer but Yes leaves the header untouched.
        const QString obs = m_editor.CampoProduto("OBSERVACAO");
        if (shared::CaixaMensagem(QStringLiteral("Deseja copiar o texto a seguir para o campo \"Informações "
                                                 "Complementares\" da Nota Fiscal?: \r\r") +
                                      obs,
                                  QStringLiteral("Confirme"),
                                  platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
            platform::AnswerYes)
            return;
        ClientDataSet &cab = m_editor.m_hospede.Cabecalho();
        // A header already being inserted or edited keeps its state; only one at rest is opened.
        if (cab.state() == DataSetState::Browse)
            cab.edit();
        DefineCampo(cab, QStringLiteral("INF_COMP_EDIT"),
                    TextoCampo(cab, QStringLiteral("INF_COMP_EDIT")) + obs);
    }
}

} // namespace tavil::backoffice::items
