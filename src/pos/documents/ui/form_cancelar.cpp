#include "pos/documents/ui/form_cancelar.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/documents/actions/cancelamento.h"
#include "pos/documents/consultas_documentos.h"
#include "pos/documents/ui/form_busca_nfce.h"
#include "pos/nfce/nfce.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos {

using platform::MessageKind;

namespace {

QLineEdit *somenteLeitura(QWidget *pai, const char *nome, const char *rotulo, int x, int y, int largura)
{
    auto *l = new QLabel(QString::fromUtf8(rotulo), pai);
    l->setGeometry(x, y, largura, 18);
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(x, y + 18, largura, 26);
    e->setReadOnly(true);
    l->setBuddy(e);
    return e;
}

QLabel *itemMenu(QWidget *pai, const char *nome, const char *texto, int y, QWidget *&marca)
{
    marca = new QWidget(pai);
    marca->setGeometry(12, y + 6, 6, 6);
    marca->setAutoFillBackground(true);
    auto *l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(24, y, 120, 18);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

TFormCancelar::TFormCancelar(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCancelar"));
    setWindowTitle(QStringLiteral("Cancelamento de NFCe"));
    setFixedSize(820, 430);
    btnOk->hide();
    btnSair->hide();
    lblEnviar = itemMenu(this, "lblEnviar", "Enviar", 60, m_marcaEnviar);
    lblCancelamentos = itemMenu(this, "lblCancelamentos", "Cancelamentos", 88, m_marcaCancelamentos);
    lblEnviar->installEventFilter(this);
    lblCancelamentos->installEventFilter(this);

    paginas = new QStackedWidget(this);
    paginas->setObjectName(QStringLiteral("pcPaginas"));
    paginas->setGeometry(150, 44, 656, 372);

    auto *enviar = new QWidget(paginas);
    enviar->setObjectName(QStringLiteral("tsEnviar"));
    edtNumero = somenteLeitura(enviar, "edtNumero", "Número NFC-e:", 0, 0, 120);
    edtChave = somenteLeitura(enviar, "edtChave", "ID da NFC-e:", 132, 0, 380);
    edtCliente = somenteLeitura(enviar, "edtCliente", "Cliente:", 0, 52, 512);
    auto *lj = new QLabel(QStringLiteral("Justificativa"), enviar);
    lj->setGeometry(0, 104, 200, 18);
    mmJustificativa = new QPlainTextEdit(enviar);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    mmJustificativa->setGeometry(0, 122, 640, 100);
    lj->setBuddy(mmJustificativa);
    mmJustificativa->installEventFilter(this);
    connect(mmJustificativa, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = mmJustificativa->toPlainText();
        if (!t.isEmpty())
            lblPlaceholder->hide();
        if (t.size() > 254) {
            mmJustificativa->setPlainText(t.left(254));
            mmJustificativa->moveCursor(QTextCursor::End);
        }
    });
    lblPlaceholder = new QLabel(QStringLiteral("mínimo com 15 caracteres"), enviar);
    lblPlaceholder->setObjectName(QStringLiteral("lblPlaceholder"));
    lblPlaceholder->setGeometry(4, 126, 220, 18);
    lblPlaceholder->setStyleSheet(QStringLiteral("color: grey; font-weight: bold; font-style: italic;"));
    lblPlaceholder->installEventFilter(this);
    chkSubstituicao = new QCheckBox(QStringLiteral("Cancelamento com substituição de NFC-e"), enviar);
    chkSubstituicao->setObjectName(QStringLiteral("chkSubstituicao"));
    chkSubstituicao->setGeometry(0, 232, 320, 22);
    connect(chkSubstituicao, &QCheckBox::toggled, this, [this] { chkSubstituicaoClick(); });
    lblDicaSubst = new QLabel(QStringLiteral("(Informe a NFC-e emitida anteriormente para substituição)"), enviar);
    lblDicaSubst->setGeometry(0, 258, 500, 18);
    lblDicaSubst->hide();
    edtChaveRef = new QLineEdit(enviar);
    edtChaveRef->setObjectName(QStringLiteral("edtChaveRef"));
    edtChaveRef->setGeometry(0, 278, 400, 26);
    edtChaveRef->setMaxLength(44);
    edtChaveRef->setEnabled(false);
    btnBuscar = new QPushButton(QStringLiteral("..."), enviar);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    btnBuscar->setGeometry(406, 278, 32, 26);
    btnBuscar->setEnabled(false);
    btnBuscar->setToolTip(QStringLiteral("Buscar NFC-e anterior"));
    connect(btnBuscar, &QPushButton::clicked, this, [this] { btnBuscarClick(); });
    bbtProc = new QPushButton(QStringLiteral("&Processar"), enviar);
    bbtProc->setObjectName(QStringLiteral("bbtProc"));
    bbtProc->setAutoDefault(false);
    bbtProc->setGeometry(520, 330, 120, 32);
    connect(bbtProc, &QPushButton::clicked, this, [this] { bbtProcClick(); });
    paginas->addWidget(enviar);

    auto *lista = new QWidget(paginas);
    lista->setObjectName(QStringLiteral("tsCancelamentos"));
    grdCancelamentos = new QTableWidget(0, 4, lista);
    grdCancelamentos->setObjectName(QStringLiteral("grdCancelamentos"));
    grdCancelamentos->setGeometry(0, 0, 650, 230);
    grdCancelamentos->setHorizontalHeaderLabels(
        {QStringLiteral("Número"), QStringLiteral("Status"), QStringLiteral("Descrição"), QStringLiteral("ID NFe")});
    grdCancelamentos->setColumnWidth(2, 310);
    grdCancelamentos->setColumnWidth(3, 250);
    grdCancelamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCancelamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCancelamentos->verticalHeader()->hide();
    connect(grdCancelamentos, &QTableWidget::currentCellChanged, this, [this](int l) { mostraEvento(l); });
    edtProtocolo = somenteLeitura(lista, "edtProtocolo", "Protocolo", 0, 236, 200);
    edtDataHora = somenteLeitura(lista, "edtDataHora", "Data/Hora", 212, 236, 180);
    mmJustificativaEvento = new QPlainTextEdit(lista);
    mmJustificativaEvento->setObjectName(QStringLiteral("mmJustificativaEvento"));
    mmJustificativaEvento->setGeometry(0, 290, 650, 70);
    mmJustificativaEvento->setReadOnly(true);
    paginas->addWidget(lista);
    marcaMenu(true);
}

void TFormCancelar::marcaMenu(bool enviar)
{
    const auto marca = [](QLabel *l, QWidget *m, bool escolhido) {
        QFont f = l->font();
        f.setBold(escolhido);
        l->setFont(f);
        QPalette p = m->palette();
        p.setColor(QPalette::Window, escolhido ? QColor(0, 117, 234) : QColor(Qt::gray));
        m->setPalette(p);
    };
    marca(lblEnviar, m_marcaEnviar, enviar);
    marca(lblCancelamentos, m_marcaCancelamentos, !enviar);
}

void TFormCancelar::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    leCancelamentos();
    edtNumero->setText(numero);
    edtCliente->setText(cliente);
    edtChave->setText(chave);
    MostraEnviar();
}

bool TFormCancelar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease) {
        if (objeto == lblEnviar) {
            MostraEnviar();
            return true;
        }
        if (objeto == lblCancelamentos) {
            MostraCancelamentos();
            return true;
        }
        if (objeto == lblPlaceholder) {
            mmJustificativa->setFocus();
            return true;
        }
    }
    if (objeto == mmJustificativa && evento->type() == QEvent::FocusIn)
        lblPlaceholder->hide();
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TFormCancelar::MostraEnviar()
{
    paginas->setCurrentIndex(0);
    marcaMenu(true);
}

void TFormCancelar::MostraCancelamentos()
{
    leCancelamentos();
    paginas->setCurrentIndex(1);
    marcaMenu(false);
}

void TFormCancelar::leCancelamentos()
{
    grdCancelamentos->setRowCount(0);
    int linha = 0;
    for (const TEventoCancelamento &e : TConsultasDocumentos(m_conexao).Cancelamentos(ambiente)) {
        grdCancelamentos->insertRow(linha);
        const QString colunas[] = {e.idCancela, e.status, e.statusDes, e.idNfe};
        for (int c = 0; c < 4; ++c)
            grdCancelamentos->setItem(linha, c, new QTableWidgetItem(colunas[c]));
        auto *item = grdCancelamentos->item(linha, 0);
        item->setData(Qt::UserRole, e.protocolo);
        item->setData(Qt::UserRole + 1, e.autorizacao.isNull()
                                            ? QString()
                                            : e.autorizacao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        item->setData(Qt::UserRole + 2, e.correcao);
        ++linha;
    }
    if (grdCancelamentos->rowCount() > 0)
        grdCancelamentos->selectRow(0);
    mostraEvento(grdCancelamentos->currentRow());
}

void TFormCancelar::mostraEvento(int linha)
{
    const QTableWidgetItem *item = linha >= 0 ? grdCancelamentos->item(linha, 0) : nullptr;
    edtProtocolo->setText(item ? item->data(Qt::UserRole).toString() : QString());
    edtDataHora->setText(item ? item->data(Qt::UserRole + 1).toString() : QString());
    mmJustificativaEvento->setPlainText(item ? item->data(Qt::UserRole + 2).toString() : QString());
}

void TFormCancelar::chkSubstituicaoClick()
{
    const bool marcado = chkSubstituicao->isChecked();
    if (!marcado)
        edtChaveRef->clear();
    edtChaveRef->setEnabled(marcado);
    btnBuscar->setEnabled(marcado);
    lblDicaSubst->setVisible(marcado);
}

void TFormCancelar::btnBuscarClick()
{
    TFormBuscaNFCE busca(m_conexao, this);
    const int r = executaModal ? executaModal(busca) : busca.exec();
    if (r != QDialog::Accepted) {
        edtChaveRef->clear();
        return;
    }
    const QString chave = busca.ChaveAtual().trimmed();
    if (!chave.isEmpty())
        edtChaveRef->setText(chave);
}

void TFormCancelar::bbtProcClick()
{
    const bool substituicao = chkSubstituicao->isChecked();
    const QString justificativa = mmJustificativa->toPlainText();
    if (const auto recusa = RecusaCancelamento(justificativa, substituicao, edtChaveRef->text())) {
        shared::MostraMensagem(*recusa, MessageKind::Information);
        if (substituicao && recusa->startsWith(QStringLiteral("Informe")))
            edtChaveRef->setFocus();
        else
            mmJustificativa->setFocus();
        return;
    }
    TContextoAcoes ctx(m_conexao);
    ctx.criaNFCe = criaNFCe;
    TCancelamento c;
    c.idNFVenda = idNFVenda;
    c.justificativa = justificativa;
    c.chaveSubstituta = substituicao ? edtChaveRef->text().trimmed() : QString();
    Cancelada = CancelaNFCe(c, ctx, estornaPagamentos);
    accept();
}

} // namespace tavil::pos
