/*
 * Builds a formatting toolbar over a text editor and routes the clicks to it. Each button is made
 * by one local helper and connected by another, which checks pode() at the click, runs the action
 * and returns the focus to the editor. Font, colour and justify go to the shared rich-edit
 * commands, while the other alignments and the three style toggles are handled here. The frame
 * passes its own focus on to the editor, so a host can treat the two as one control.
 */
#include "shared/routines/ui/rich_edit_formatado.h"

#include <functional>

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "shared/routines/ui/rich_edit_commands.h"

namespace tavil::shared {

TfrRichEditFormatado::TfrRichEditFormatado(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frRichEditFormatado"));
    setFocusPolicy(Qt::StrongFocus);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto *h = new QHBoxLayout(pnlBotoes);
    h->setContentsMargins(0, 0, 0, 0);
    // Makes each button a child of pnlBotoes, so hiding that panel hides them together.
    auto botao = [this, h](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, pnlBotoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setFixedWidth(34);
        // A click leaves the keyboard focus where it is, so the editor does not lose it while its
        // selection is being formatted.
        b->setFocusPolicy(Qt::NoFocus);
        h->addWidget(b);
        return b;
    };
    btnFonte = botao("btnFonte", QStringLiteral("F"), QStringLiteral("Atribui fonte ao texto selecionado.."));
    btnCor = botao("btnCor", QStringLiteral("Cor"), QStringLiteral("Altera cor do texto selecionado..."));
    btnEsquerda = botao("btnEsquerda", QStringLiteral("≡◂"),
                        QStringLiteral("Alinha o texto selecionado a esquerda..."));
    btnCentro = botao("btnCentro", QStringLiteral("≡"), QStringLiteral("Centraliza o texto selecionado..."));
    btnDireita =
        botao("btnDireita", QStringLiteral("▸≡"), QStringLiteral("Alinha o texto selecionado a direita..."));
    btnJustificar =
        botao("btnJustificar", QStringLiteral("☰"), QStringLiteral("Justifica o texto selecionado..."));
    btnNegrito = botao("btnNegrito", QStringLiteral("N"), QStringLiteral("Negrito..."));
    btnItalico = botao("btnItalico", QStringLiteral("I"), QStringLiteral("Itálico..."));
    btnSublinhado = botao("btnSublinhado", QStringLiteral("S"), QStringLiteral("Sublinhado..."));
    QFont f = btnNegrito->font();
    f.setBold(true);
    btnNegrito->setFont(f);
    f = btnItalico->font();
    f.setItalic(true);
    btnItalico->setFont(f);
    f = btnSublinhado->font();
    f.setUnderline(true);
    btnSublinhado->setFont(f);
    h->addStretch();
    v->addWidget(pnlBotoes);
    dbrTexto = new QTextEdit(this);
    dbrTexto->setObjectName(QStringLiteral("dbrTexto"));
    // Tab moves on to the next control of the host form instead of typing a tab into the text.
    dbrTexto->setTabChangesFocus(true);
    v->addWidget(dbrTexto, 1);
    setFocusProxy(dbrTexto);

    // The action is stored by value in the connection, because this lambda's parameters are gone
    // by the time of a click. Read-only is tested on each click, so the host may switch it at any
    // moment without touching the buttons.
    auto acao = [this](QPushButton *b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, f] {
            if (!pode())
                return;
            f();
            dbrTexto->setFocus();
        });
    };
    acao(btnFonte, [this] { EscolheFonteRichEdit(dbrTexto); });
    acao(btnCor, [this] { EscolheCorRichEdit(dbrTexto); });
    acao(btnEsquerda, [this] { alinha(Qt::AlignLeft); });
    acao(btnCentro, [this] { alinha(Qt::AlignHCenter); });
    acao(btnDireita, [this] { alinha(Qt::AlignRight); });
    acao(btnJustificar, [this] { JustificaRichEdit(dbrTexto, false); });
    acao(btnNegrito, [this] { btnNegritoClick(); });
    acao(btnItalico, [this] { btnItalicoClick(); });
    acao(btnSublinhado, [this] { btnSublinhadoClick(); });
}

bool TfrRichEditFormatado::pode() const
{
    return !dbrTexto->isReadOnly();
}

void TfrRichEditFormatado::alinha(Qt::Alignment alinhamento)
{
    dbrTexto->setAlignment(alinhamento);
}

void TfrRichEditFormatado::btnNegritoClick()
{
    QTextCharFormat f;
    // The format at the cursor decides for the whole selection: if it is bold, everything selected
    // becomes normal, otherwise everything becomes bold, even when the selection mixes both. The
    // merged format carries the weight alone, so font family, size and colour stay.
    f.setFontWeight(dbrTexto->textCursor().charFormat().fontWeight() > QFont::Normal ? QFont::Normal
                                                                                     : QFont::Bold);
    dbrTexto->mergeCurrentCharFormat(f);
}

void TfrRichEditFormatado::btnItalicoClick()
{
    QTextCharFormat f;
    // Same rule as for bold: one state, read at the cursor, is inverted and given to the whole
    // selection.
    f.setFontItalic(!dbrTexto->textCursor().charFormat().fontItalic());
    dbrTexto->mergeCurrentCharFormat(f);
}

void TfrRichEditFormatado::btnSublinhadoClick()
{
    QTextCharFormat f;
    f.setFontUnderline(!dbrTexto->textCursor().charFormat().fontUnderline());
    dbrTexto->mergeCurrentCharFormat(f);
}

void TfrRichEditFormatado::setEsconderButtons(bool esconder)
{
    m_esconder = esconder;
    if (!esconder)
        return;
    pnlBotoes->hide(); // the editor takes the buttons' row and stretches to the bottom
    dbrTexto->raise();
}

void TfrRichEditFormatado::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    // A disabled editor cannot take the focus, so it is not passed on then.
    if (dbrTexto->isEnabled())
        dbrTexto->setFocus();
}

} // namespace tavil::shared
