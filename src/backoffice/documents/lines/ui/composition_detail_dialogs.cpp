#include "backoffice/documents/lines/ui/composition_detail_dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::backoffice::items {

using platform::Currency;
using platform::MessageKind;

namespace {

QString Qtd(Currency c)
{
    return platform::FormatFloat(QStringLiteral(",0.") + QString(shared::CasasDecimaisQtde, QLatin1Char('0')),
                                 c);
}

QPushButton *Rodape(QDialog *dlg, QVBoxLayout *raiz)
{
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), dlg);
    ok->setObjectName(QStringLiteral("btnOk"));
    rodape->addWidget(ok);
    raiz->addLayout(rodape);
    return ok;
}

} // namespace

TFormLotes::TFormLotes(QWidget *parent, TDMComposicao &dm, int AIDComposicao, int AIDIdentificador,
                       int ANumItem, Currency AQtd)
    : QDialog(parent), m_detalhes(dm, AIDComposicao, AIDIdentificador, ANumItem, AQtd)
{
    setObjectName(QStringLiteral("FormLotes"));
    setWindowTitle(QStringLiteral("Lotes composição"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Informe a quantidade dos lotes que deseja baixar"), this));
    dbgLotes = new QTableWidget(0, 4, this);
    dbgLotes->setObjectName(QStringLiteral("dbgLotes"));
    dbgLotes->setHorizontalHeaderLabels({QStringLiteral("Número do lote"), QStringLiteral("Validade"),
                                         QStringLiteral("Quantidade atual"),
                                         QStringLiteral("Quantidade baixar")});
    dbgLotes->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(dbgLotes);
    btnOk = Rodape(this, raiz);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(dbgLotes, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna != 3 || linha >= int(m_lotes.size()))
            return;
        Currency c;
        if (!Currency::tryParse(dbgLotes->item(linha, 3)->text(), &c) || c < Currency())
            c = Currency();
        m_lotes[std::size_t(linha)].qtd = c;
    });
    // Enter ending a quantity goes on to the next lot, from the last lot to OK; so does Tab on the last lot
    connect(dbgLotes->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint dica) {
                if (dica == QAbstractItemDelegate::SubmitModelCache)
                    QTimer::singleShot(0, this, [this] { ProximoLote(); });
            });
    dbgLotes->installEventFilter(this);
    resize(520, 320);
}

void TFormLotes::ProximoLote()
{
    const int linha = dbgLotes->currentRow();
    if (linha + 1 < dbgLotes->rowCount())
        dbgLotes->setCurrentCell(linha + 1, 3);
    else
        btnOk->setFocus();
}

bool TFormLotes::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == dbgLotes && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab &&
        dbgLotes->currentRow() == dbgLotes->rowCount() - 1) {
        btnOk->setFocus();
        return true;
    }
    return QDialog::eventFilter(obj, event);
}

void TFormLotes::FormShow()
{
    m_lotes = m_detalhes.LeLotes();
    dbgLotes->blockSignals(true);
    dbgLotes->setRowCount(int(m_lotes.size()));
    for (int i = 0; i < int(m_lotes.size()); ++i) {
        const TLoteDialogo &l = m_lotes[std::size_t(i)];
        const QStringList textos{l.numLote, l.validade.toString(QStringLiteral("dd/MM/yyyy")),
                                 Qtd(l.qtdAtual), Qtd(l.qtd)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c < 3)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            dbgLotes->setItem(i, c, item);
        }
    }
    dbgLotes->blockSignals(false);
    if (!m_lotes.empty())
        dbgLotes->setCurrentCell(0, 3);
    dbgLotes->setFocus();
}

void TFormLotes::DefineQtd(int linha, Currency qtd)
{
    dbgLotes->item(linha, 3)->setText(Qtd(qtd));
}

bool TFormLotes::btnOkClick()
{
    const QString erro = m_detalhes.GravaLotes(m_lotes);
    if (!erro.isEmpty()) {
        shared::MostraMensagem(erro, MessageKind::Information);
        dbgLotes->setFocus();
        return false;
    }
    accept();
    return true;
}

TFormSeriasComposicao::TFormSeriasComposicao(QWidget *parent, TDMComposicao &dm, int AIDComposicao,
                                             int AIDIdentificador, int ANumItem, Currency AQtd,
                                             QSet<int> seriaisNota)
    : QDialog(parent), m_detalhes(dm, AIDComposicao, AIDIdentificador, ANumItem, AQtd),
      m_seriaisNota(std::move(seriaisNota)), m_qtd(AQtd)
{
    setObjectName(QStringLiteral("FormSeriasComposicao"));
    setWindowTitle(QStringLiteral("Seriais composição"));
    auto *raiz = new QVBoxLayout(this);
    MaskSerialPesquisa = new QLineEdit(this);
    MaskSerialPesquisa->setObjectName(QStringLiteral("MaskSerialPesquisa"));
    raiz->addWidget(new QLabel(QStringLiteral("Pesquisa:"), this));
    raiz->addWidget(MaskSerialPesquisa);
    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    raiz->addWidget(CheckListBox);
    btnOk = Rodape(this, raiz);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(MaskSerialPesquisa, &QLineEdit::textEdited, this, [this] { MaskSerialPesquisaKeyUp(); });
    connect(MaskSerialPesquisa, &QLineEdit::returnPressed, this, [this] { CheckListBox->setFocus(); });
    connect(CheckListBox, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_carregando)
            MarcaLinha(CheckListBox->row(item), item->checkState() == Qt::Checked);
    });
    resize(360, 360);
}

void TFormSeriasComposicao::FormShow()
{
    bConfirma = false;
    m_lista = m_detalhes.LeSeriais(m_seriaisNota);
    m_carregando = true;
    CheckListBox->clear();
    for (const TSerialDialogo &s : m_lista) {
        auto *item = new QListWidgetItem(s.numSerial, CheckListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(s.marcado ? Qt::Checked : Qt::Unchecked);
    }
    m_carregando = false;
    if (Currency(int(m_lista.size())) < m_qtd) {
        shared::MostraMensagem(QString::fromUtf8(TDetalhesComposicao::kMsgSemMateriaPrima),
                               MessageKind::Information);
        CheckListBox->setEnabled(false);
        btnOk->setEnabled(false);
    }
}

void TFormSeriasComposicao::MarcaLinha(int linha, bool marcado)
{
    if (linha < 0 || linha >= int(m_lista.size()))
        return;
    m_lista[std::size_t(linha)].marcado = marcado;
    m_detalhes.MarcaSerial(m_lista[std::size_t(linha)].numSerial, marcado);
}

void TFormSeriasComposicao::MaskSerialPesquisaKeyUp()
{
    const QString texto = MaskSerialPesquisa->text().toUpper();
    MaskSerialPesquisa->setText(texto);
    for (int i = 0; i < CheckListBox->count(); ++i)
        if (CheckListBox->item(i)->text().toUpper().contains(texto)) {
            CheckListBox->setCurrentRow(i);
            return;
        }
}

bool TFormSeriasComposicao::btnOkClick()
{
    const QString erro = m_detalhes.ConfirmaSeriais();
    if (!erro.isEmpty()) {
        shared::MostraMensagem(erro, MessageKind::Information);
        CheckListBox->setFocus();
        return false;
    }
    bConfirma = true;
    accept();
    return true;
}

void TFormSeriasComposicao::done(int result)
{
    if (!bConfirma) {
        m_detalhes.DescartaSeriais(m_lista);
        for (TSerialDialogo &s : m_lista)
            s.marcado = false;
    }
    QDialog::done(result);
}

} // namespace tavil::backoffice::items
