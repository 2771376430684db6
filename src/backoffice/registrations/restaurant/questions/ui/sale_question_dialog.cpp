/*
 * Walks the user through the questions of an item being sold, one per step, and ends on a summary
 * to confirm. The caller sets the item, size, price and quantity first, because FormShow reads
 * them when it loads the questions. From then on m_passo selects the question, m_opcoes holds the
 * options now on screen and m_respostas keeps one slot per question. Going forward or back first
 * stores the current step and then rebuilds the screen through MostraPasso. The result is mrOk
 * from the summary or mrCancel, and cancelling empties the answers.
 */
#include "backoffice/registrations/restaurant/questions/ui/sale_question_dialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

#include "backoffice/registrations/restaurant/questions/question_sql.h"
#include "platform/core/format.h"
#include "platform/ui/colors.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

// Window size and the heights of the stacked bands, in pixels. The answers get what is left: 425 -
// 78 - 70 - 50 = 227, so raising one band shrinks the answer rows.
constexpr int kLargura = 800, kAltura = 425, kItem = 78, kPergunta = 70, kRodape = 50;

// A plain child widget does not paint its palette background by default, hence the auto fill.
// Starting from the widget's own palette keeps its other colours.
void pinta(QWidget *w, const QColor &cor)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

} // namespace

TFVenda_Pergunta::TFVenda_Pergunta(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FVenda_Pergunta"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kLargura, kAltura);
    pinta(this, Qt::white);
    pnlItem = new QWidget(this);
    pnlItem->setGeometry(0, 0, kLargura, kItem);
    imgFoto = new QLabel(pnlItem);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setGeometry(8, 4, 70, 70);
    lblItem = new QLabel(pnlItem);
    lblItem->setObjectName(QStringLiteral("lblItem"));
    lblItem->setGeometry(86, 4, 600, 70);
    QFont fi(QStringLiteral("Arial"), 14);
    fi.setBold(true);
    lblItem->setFont(fi);
    lblItem->setWordWrap(true);
    lblPasso = new QLabel(pnlItem);
    lblPasso->setObjectName(QStringLiteral("lblPasso"));
    lblPasso->setGeometry(690, 4, 100, 30);
    lblPasso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnlPergunta = new QWidget(this);
    pnlPergunta->setObjectName(QStringLiteral("pnlPergunta"));
    pnlPergunta->setGeometry(0, kItem, kLargura, kPergunta);
    pinta(pnlPergunta, Qt::white);
    lblPergunta = new QLabel(pnlPergunta);
    lblPergunta->setObjectName(QStringLiteral("lblPergunta"));
    lblPergunta->setGeometry(12, 4, kLargura - 24, 36);
    QFont fp(QStringLiteral("Arial"), 16);
    fp.setBold(true);
    lblPergunta->setFont(fp);
    lblInformacao = new QLabel(pnlPergunta);
    lblInformacao->setObjectName(QStringLiteral("lblInformacao"));
    lblInformacao->setGeometry(12, 40, kLargura - 24, 26);
    pnlRespostas = new QWidget(this);
    pnlRespostas->setObjectName(QStringLiteral("pnlRespostas"));
    pnlRespostas->setGeometry(0, kItem + kPergunta, kLargura, kAltura - kItem - kPergunta - kRodape);
    grdResumo = new QTableWidget(0, 4, this);
    grdResumo->setObjectName(QStringLiteral("grdResumo"));
    grdResumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResumo->verticalHeader()->hide();
    grdResumo->horizontalHeader()->hide();
    grdResumo->setShowGrid(false);
    grdResumo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int topo = kItem + 8;
    // Starts at x = 800 - 600 - 50 - 100 + 50 = 100 and is 289 high, so it lies over the question
    // and answer panels. That is why the grid and those panels are shown in turn, not together.
    grdResumo->setGeometry(kLargura - 600 - 50 - 100 + 50, topo, 700, kAltura - kRodape - topo);
    grdResumo->setColumnWidth(0, 380);
    grdResumo->setColumnWidth(1, 90);
    grdResumo->setColumnWidth(2, 100);
    grdResumo->setColumnWidth(3, 100);
    grdResumo->verticalHeader()->setDefaultSectionSize(20);
    grdResumo->hide();
    pnlRodape = new QWidget(this);
    pnlRodape->setGeometry(0, kAltura - kRodape, kLargura, kRodape);
    pinta(pnlRodape, QColor(240, 240, 240));
    btnAnterior = new QPushButton(QStringLiteral("Anterior - BkSpace"), pnlRodape);
    btnProximo = new QPushButton(QStringLiteral("Próximo - Enter"), pnlRodape);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar - Esc"), pnlRodape);
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    btnProximo->setObjectName(QStringLiteral("btnProximo"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setGeometry(8, 8, 150, 34);
    btnAnterior->setGeometry(kLargura - 8 - 170 - 8 - 170, 8, 170, 34);
    btnProximo->setGeometry(kLargura - 8 - 170, 8, 170, 34);
    // Clicking a footer button leaves the keyboard focus in the answers, so the shortcut keys and
    // a half-typed quantity stay where they were.
    for (auto *b : {btnAnterior, btnProximo, btnCancelar})
        b->setFocusPolicy(Qt::NoFocus);
    // Both stay disabled until FormShow has loaded the questions. If the load is refused they are
    // not enabled, and cancelling is what remains.
    btnAnterior->setEnabled(false);
    btnProximo->setEnabled(false);
    connect(btnProximo, &QPushButton::clicked, this, [this] { btnProximoClick(); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { btnAnteriorClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

// Loads on the first call, or not at all if FormShow already ran. Running the same dialog again
// keeps its step and answers.
int TFVenda_Pergunta::exec()
{
    if (!m_carregado)
        FormShow();
    return QDialog::exec();
}

// Adds the size to the description when one is set, such as "Pizza - Grande". Needs m_carga
// loaded; the result is both the heading and the item text handed to the summary.
QString TFVenda_Pergunta::textoItem() const
{
    return m_carga.descricao + (ID_Tamanho > 0 ? QStringLiteral(" - ") + m_carga.tamanhoTexto : QString());
}

void TFVenda_Pergunta::FormShow()
{
    m_carregado = true;
    m_respostas.clear();
    // A zero or negative quantity counts as one unit, since the stored answers and the summary are
    // both computed from it.
    if (Qtd_Venda <= Currency(0))
        Qtd_Venda = Currency(1);
    m_carga = CarregaPerguntasVenda(shared::ConexaoOuPrincipal(nullptr), ID_Identificador, ID_Tamanho,
                                    Vlr_Unit, DataSet_Simular);
    lblItem->setText(textoItem());
    // A refusal takes the place of the question, on red. Returning here leaves m_respostas empty
    // and both step buttons disabled.
    if (!m_carga.recusa.isEmpty()) {
        lblPergunta->setText(m_carga.recusa);
        pinta(pnlPergunta, Qt::red);
        btnCancelar->setFocus();
        return;
    }
    QImage foto;
    if (!m_carga.foto.isEmpty() && foto.loadFromData(m_carga.foto)) {
        if (foto.width() > 70 || foto.height() > 70) {
            // Rounding the factor down to four decimals keeps the scaled photo within 70 x 70. For
            // 300 x 200 the smaller ratio is 70 / 300, cut to 0.2333, which gives 69 x 46. Smaller
            // photos are not enlarged.
            const double fator =
                std::floor(std::min(70.0 / foto.width(), 70.0 / foto.height()) * 10000.0) / 10000.0;
            foto = foto.scaled(int(foto.width() * fator), int(foto.height() * fator));
        }
        imgFoto->setPixmap(QPixmap::fromImage(foto));
    } else {
        imgFoto->hide();
        lblItem->setGeometry(8, 4, 680, 70);
    }
    // One empty slot per question has to exist before MostraPasso, because MontaPergunta reads the
    // slot of the current step.
    m_respostas.assign(m_carga.perguntas.size(), TPergunta{});
    m_passo = 0;
    btnAnterior->setEnabled(true);
    btnProximo->setEnabled(true);
    MostraPasso();
}

void TFVenda_Pergunta::MostraPasso()
{
    QPalette p = btnAnterior->palette();
    // On the first step the button only looks disabled. It still takes the click, which
    // btnAnteriorClick turns into a focus change.
    p.setColor(QPalette::ButtonText, m_passo == 0 ? QColor(Qt::gray) : QColor(Qt::black));
    btnAnterior->setPalette(p);
    if (NoResumo())
        MontaResumo();
    else
        MontaPergunta();
}

// Deletes at once rather than later: the next question reuses the same object names, and a
// leftover CheckBox0 could be found in place of the new one.
void TFVenda_Pergunta::limpaRespostas()
{
    const auto filhos = pnlRespostas->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : filhos)
        delete w;
}

QCheckBox *TFVenda_Pergunta::Resposta(int i) const
{
    return pnlRespostas->findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(i));
}

// Null when the question's kind has no quantities, so callers test the result.
QLineEdit *TFVenda_Pergunta::EdtQtd(int i) const
{
    return pnlRespostas->findChild<QLineEdit *>(QStringLiteral("EdtQtd%1").arg(i));
}

// Null when the option allows no more than one unit, even if it has a quantity field.
QPushButton *TFVenda_Pergunta::BtnMais(int i) const
{
    return pnlRespostas->findChild<QPushButton *>(QStringLiteral("BtnMais%1").arg(i));
}

void TFVenda_Pergunta::MontaPergunta()
{
    limpaRespostas();
    const TPerguntaVenda &p = m_carga.perguntas[std::size_t(m_passo)];
    pinta(pnlPergunta, platform::ui::colorFromTColor(CorTipoPergunta(p.tipo)));
    lblItem->setText(textoItem());
    lblPergunta->setText(p.pergunta);
    lblPasso->setText(QStringLiteral("(%1 de %2)").arg(m_passo + 1).arg(m_carga.perguntas.size()));
    lblInformacao->setText(TextoInformacao(p));
    m_opcoes = RespostasDaPergunta(m_carga, p);
    // Two columns of five rows, filled downwards. With a height of 227 a row is (227 - 12) / 5 =
    // 43, so option 7 goes to column 1, row 2, at x = 412, y = 92.
    const int h = pnlRespostas->height();
    const int w = pnlRespostas->width() / 2;
    const int r = (h - 12) / 5;
    const bool comQtd = p.tipo == tpAdicional || p.tipo == tpProduto;
    QFont fonte(QStringLiteral("Arial"), 12);
    QFont negrito = fonte;
    negrito.setBold(true);
    const TPergunta &guardada = m_respostas[std::size_t(m_passo)];
    for (int i = 0; i < int(m_opcoes.size()); ++i) {
        const TOpcaoResposta &o = m_opcoes[std::size_t(i)];
        auto *cb = new QCheckBox(pnlRespostas);
        cb->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        cb->setFont(fonte);
        cb->setText(TextoOpcao(o, p.tipo));
        const int x = (i / 5) * w + 12, y = (i % 5) * r + 6;
        // Measured in bold because RespostaClick makes a ticked answer bold, and a width taken
        // from the normal font could cut its text.
        const int largura = std::min(w - 12, QFontMetrics(negrito).horizontalAdvance(cb->text()) + 20);
        cb->setGeometry(x, y, largura, std::min(r, 2 * cb->sizeHint().height()));
        connect(cb, &QCheckBox::clicked, this, [this, i] { RespostaClick(i); });
        if (comQtd) {
            auto *e = new QLineEdit(QStringLiteral("1"), pnlRespostas);
            e->setObjectName(QStringLiteral("EdtQtd%1").arg(i));
            e->setFont(fonte);
            e->setAlignment(Qt::AlignCenter);
            e->setFocusPolicy(Qt::ClickFocus);
            e->setEnabled(false);
            // As many digits as the maximum has, so 12 allows two. A maximum below 1 allows three.
            e->setMaxLength(o.qtdMax < 1 ? 3 : int(QString::number(o.qtdMax).size()));
            const int ex = x + w - 40 - 34;
            e->setGeometry(ex, y, 40, cb->height());
            const int qtdMax = o.qtdMax;
            // Rewrites what was typed as the number QtdDigitada returns for it. The field is
            // captured as a raw pointer; limpaRespostas deletes it together with the buttons that
            // also use it.
            connect(e, &QLineEdit::editingFinished, this,
                    [e, qtdMax] { e->setText(QString::number(QtdDigitada(e->text(), qtdMax))); });
            if (o.qtdMax > 1) {
                auto *mais = new QPushButton(QStringLiteral("+"), pnlRespostas);
                auto *menos = new QPushButton(QStringLiteral("-"), pnlRespostas);
                mais->setObjectName(QStringLiteral("BtnMais%1").arg(i));
                menos->setObjectName(QStringLiteral("BtnMenos%1").arg(i));
                mais->setGeometry(ex + 40, y, 22, cb->height());
                menos->setGeometry(ex - 22, y, 22, cb->height());
                for (auto *b : {mais, menos}) {
                    b->setEnabled(false);
                    b->setFocusPolicy(Qt::NoFocus);
                }
                connect(mais, &QPushButton::clicked, this,
                        [e, qtdMax] { e->setText(QString::number(QtdMais(e->text().toInt(), qtdMax))); });
                connect(menos, &QPushButton::clicked, this,
                        [e] { e->setText(QString::number(QtdMenos(e->text().toInt()))); });
            }
            // Narrows the answer so it ends 6 pixels before the minus button. In the first column
            // ex is 12 + 400 - 74 = 338, so the width becomes 338 - 28 - 12 = 298.
            if (ex - 22 < cb->x() + cb->width())
                cb->setFixedWidth(std::max(20, ex - 28 - cb->x()));
        }
        // Puts back what was stored for this step. The size is compared too, since the same answer
        // may be offered in several sizes.
        for (const TResposta &a : guardada.Respostas)
            if (a.ID_Resposta == o.idResposta && a.ID_Tamanho == o.idTamanho) {
                cb->setChecked(true);
                if (auto *e = EdtQtd(i))
                    e->setText(QString::number(a.Qtd));
            }
        cb->show();
    }
    // Runs after every box exists and has its stored tick, because RespostaClick reads all of
    // them. A negative argument means restoring: option 0 is passed as -1 and option 2 as -3.
    for (int i = 0; i < int(m_opcoes.size()); ++i)
        if (Resposta(i)->isChecked())
            RespostaClick(-1 - i); // layout of the stored ticks without unticking others
    grdResumo->hide();
    pnlPergunta->show();
    pnlRespostas->show();
    btnProximo->setText(QStringLiteral("Próximo - Enter"));
    if (auto *primeira = Resposta(0))
        primeira->setFocus();
}

// Brings the ticks, enabled states and bold text in line with AplicaMarcacao and the question's
// respMax. A negative i is decoded as -1 - i and handed on as -1, meaning no box was clicked.
void TFVenda_Pergunta::RespostaClick(int i)
{
    const bool restaurando = i < 0;
    const int indice = restaurando ? -1 - i : i;
    const TPerguntaVenda &p = m_carga.perguntas[std::size_t(m_passo)];
    std::vector<bool> marcados;
    for (int k = 0; k < int(m_opcoes.size()); ++k)
        marcados.push_back(Resposta(k)->isChecked());
    const std::vector<bool> habilitados = AplicaMarcacao(marcados, restaurando ? -1 : indice, p.respMax);
    for (int k = 0; k < int(m_opcoes.size()); ++k) {
        QCheckBox *cb = Resposta(k);
        // setChecked does not emit clicked, so this does not call the method again.
        cb->setChecked(marcados[std::size_t(k)]);
        cb->setEnabled(habilitados[std::size_t(k)]);
        QFont f = cb->font();
        f.setBold(cb->isChecked());
        cb->setFont(f);
        // Options without the plus button keep their quantity field disabled, so its number cannot
        // be edited.
        if (BtnMais(k)) {
            BtnMais(k)->setEnabled(cb->isChecked());
            pnlRespostas->findChild<QPushButton *>(QStringLiteral("BtnMenos%1").arg(k))
                ->setEnabled(cb->isChecked());
            EdtQtd(k)->setEnabled(cb->isChecked());
        }
    }
}

// Replaces the whole slot of the current step, so unticked answers drop out. marcados and qtds run
// parallel to m_opcoes, with 0 where there is no quantity field. The summary has no slot and its
// answer boxes are gone, hence the early return.
void TFVenda_Pergunta::GuardaRespostas()
{
    if (NoResumo())
        return;
    const TPerguntaVenda &p = m_carga.perguntas[std::size_t(m_passo)];
    std::vector<bool> marcados;
    std::vector<int> qtds;
    for (int k = 0; k < int(m_opcoes.size()); ++k) {
        marcados.push_back(Resposta(k)->isChecked());
        QLineEdit *e = EdtQtd(k);
        qtds.push_back(e ? QtdDigitada(e->text(), m_opcoes[std::size_t(k)].qtdMax) : 0);
    }
    m_respostas[std::size_t(m_passo)] = backoffice::GuardaRespostas(p, Qtd_Venda, m_opcoes, marcados, qtds);
}

// The Enter key calls this directly, so the enabled check is needed here as well as on the button.
void TFVenda_Pergunta::btnProximoClick()
{
    if (!btnProximo->isEnabled())
        return;
    if (NoResumo()) {
        done(platform::ui::mrOk);
        return;
    }
    const TPerguntaVenda &p = m_carga.perguntas[std::size_t(m_passo)];
    int marcadas = 0, soma = 0;
    for (int k = 0; k < int(m_opcoes.size()); ++k)
        if (Resposta(k)->isChecked()) {
            ++marcadas;
            // Reads the text through QtdDigitada again, as clicking the button does not take the
            // focus and editingFinished may not have run. Two ticks with 2 and 3 give marcadas 2
            // and soma 5.
            if (QLineEdit *e = EdtQtd(k))
                soma += QtdDigitada(e->text(), m_opcoes[std::size_t(k)].qtdMax);
        }
    const QString recusa = ValidaProximo(p, marcadas, soma);
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, platform::MessageKind::Information);
        if (auto *primeira = Resposta(0))
            primeira->setFocus();
        return;
    }
    // Stored before the step changes, since GuardaRespostas writes to the slot m_passo points to.
    // After the last question the next step is the summary.
    GuardaRespostas();
    ++m_passo;
    MostraPasso();
}

void TFVenda_Pergunta::btnAnteriorClick()
{
    if (!btnAnterior->isEnabled())
        return;
    if (NoResumo()) {
        // With no questions at all the step would become -1, so the dialog then stays on the
        // summary.
        if (m_carga.perguntas.size() > 1 || m_passo > 0) {
            m_passo = int(m_carga.perguntas.size()) - 1;
            MostraPasso();
        }
        return;
    }
    if (m_passo == 0) {
        // there is no earlier question: the focus goes on to "Próximo"
        btnProximo->setFocus();
        return;
    }
    // Going back stores the step without validating it. Incomplete answers are kept, and
    // btnProximoClick checks them on the way forward again.
    GuardaRespostas();
    --m_passo;
    MostraPasso();
}

void TFVenda_Pergunta::btnCancelarClick()
{
    if (!btnCancelar->isEnabled())
        return;
    m_respostas.clear();
    done(platform::ui::mrCancel);
}

// Return and Escape are not left to QDialog, whose own Escape handling rejects the dialog without
// clearing m_respostas. Backspace does not step back while a quantity field has the focus.
void TFVenda_Pergunta::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Backspace:
        if (!qobject_cast<QLineEdit *>(focusWidget()))
            btnAnteriorClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnProximoClick();
        return;
    case Qt::Key_Escape:
        btnCancelarClick();
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

void TFVenda_Pergunta::MontaResumo()
{
    limpaRespostas();
    btnProximo->setText(QStringLiteral("Confirmar - Enter"));
    pnlPergunta->hide();
    pnlRespostas->hide();
    // Qualified because the method of the same name would otherwise hide the free function.
    const auto linhas = backoffice::MontaResumo(textoItem(), Qtd_Venda, Vlr_Unit, m_respostas);
    grdResumo->setRowCount(int(linhas.size()));
    int r = 0;
    for (const TLinhaResumo &l : linhas) {
        // Decides which rows show quantity and price: tipo 0 when tipoReg is 0, otherwise tipo 2
        // and 3. A row of tipo 4 shows just its total, in bold.
        const bool comValores = l.tipoReg == 0 ? l.tipo == 0 : (l.tipo == 2 || l.tipo == 3);
        const bool negrito = l.tipo == 0 || l.tipo == 4;
        auto item = [&](const QString &texto, bool direita) {
            auto *it = new QTableWidgetItem(texto);
            QFont f = grdResumo->font();
            f.setBold(negrito);
            it->setFont(f);
            it->setForeground(l.tipoReg == 1 ? QColor(Qt::black) : QColor(Qt::gray));
            if (direita)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return it;
        };
        // The table owns its items and replaces those of an earlier visit. All four columns are
        // set, with empty text where there is no value, so no old figure remains.
        grdResumo->setItem(
            r, 0, item((l.tipoReg == 1 ? QStringLiteral("      ") : QString()) + l.descricao, false));
        grdResumo->setItem(
            r, 1, item(comValores ? platform::FormatFloat(QStringLiteral("# x"), l.qtd) : QString(), true));
        grdResumo->setItem(
            r, 2,
            item(comValores ? platform::FormatFloat(QStringLiteral(",#0.00"), l.vlrUnit) : QString(), true));
        grdResumo->setItem(r, 3,
                           item(comValores || l.tipo == 4
                                    ? platform::FormatFloat(QStringLiteral(",#0.00"), l.vlrTotal)
                                    : QString(),
                                true));
        ++r;
    }
    grdResumo->show();
    // The answer boxes are gone, so the dialog takes the focus itself and the shortcut keys reach
    // keyPressEvent.
    setFocus();
}

} // namespace tavil::backoffice
