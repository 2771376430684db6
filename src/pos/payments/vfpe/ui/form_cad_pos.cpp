#include "pos/payments/vfpe/ui/form_cad_pos.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/core/message_hook.h"
#include "pos/sat/pdv/tsat.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::payments {

namespace {

constexpr int kAlturaLista = 318;
constexpr int kAlturaAberta = 457;

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto, int x, int y)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(x, y, 100, 28);
    b->setAutoDefault(false);
    return b;
}

QLineEdit *Campo(QWidget *pai, const char *nome, const QString &rotulo, int y, int tamanho)
{
    auto *l = new QLabel(rotulo, pai);
    l->setGeometry(10, y + 4, 140, 20);
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(150, y, 380, 26);
    e->setMaxLength(tamanho);
    return e;
}

} // namespace

TformCadPOS::TformCadPOS(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("formCadPOS"));
    setWindowTitle(QStringLiteral("Cadastro de POS"));
    setModal(true);
    setFixedSize(660, kAlturaLista);

    pnlLista = new QWidget(this);
    pnlLista->setObjectName(QStringLiteral("pnlLista"));
    pnlLista->setGeometry(0, 0, 660, kAlturaLista);
    grdPOS = new QTableWidget(0, 3, pnlLista);
    grdPOS->setObjectName(QStringLiteral("grdPOS"));
    grdPOS->setGeometry(10, 10, 530, kAlturaLista - 20);
    grdPOS->setHorizontalHeaderLabels({QStringLiteral("Número de Série"), QStringLiteral("Nome Adquirente"),
                                       QStringLiteral("Chave Requisição")});
    grdPOS->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPOS->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPOS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPOS->verticalHeader()->hide();
    grdPOS->horizontalHeader()->setStretchLastSection(true);
    grdPOS->setColumnWidth(0, 150);
    grdPOS->setColumnWidth(1, 130);
    btnIncluir = Botao(pnlLista, "btnIncluir", QStringLiteral("Incluir"), 550, 10);
    btnAlterar = Botao(pnlLista, "btnAlterar", QStringLiteral("Alterar"), 550, 45);
    btnExcluir = Botao(pnlLista, "btnExcluir", QStringLiteral("Excluir"), 550, 80);

    pnlRegistro = new QWidget(this);
    pnlRegistro->setObjectName(QStringLiteral("pnlRegistro"));
    pnlRegistro->setGeometry(0, kAlturaLista, 660, kAlturaAberta - kAlturaLista);
    edtNumeroSerie = Campo(pnlRegistro, "edtNumeroSerie", QStringLiteral("Número de Série:"), 8, 40);
    edtNomeAdquirente = Campo(pnlRegistro, "edtNomeAdquirente", QStringLiteral("Nome Adquirente:"), 40, 40);
    edtChaveRequisicao =
        Campo(pnlRegistro, "edtChaveRequisicao", QStringLiteral("Chave Requisição:"), 72, 36);
    btnOK = Botao(pnlRegistro, "btnOK", QStringLiteral("OK"), 440, 104);
    btnCancelar = Botao(pnlRegistro, "btnCancelar", QStringLiteral("Cancelar"), 550, 104);
    pnlRegistro->hide();
    setTabOrder(edtNumeroSerie, edtNomeAdquirente);
    setTabOrder(edtNomeAdquirente, edtChaveRequisicao);
    setTabOrder(edtChaveRequisicao, btnOK);
    setTabOrder(btnOK, btnCancelar);

    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(grdPOS, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarClick(); });
    Carrega();
}

void TformCadPOS::Carrega()
{
    m_lista = ListaCadastroPOS(m_conexao);
    grdPOS->setRowCount(int(m_lista.size()));
    for (int i = 0; i < int(m_lista.size()); ++i) {
        const TCadastroPOS &p = m_lista[size_t(i)];
        grdPOS->setItem(i, 0, new QTableWidgetItem(p.NUMERO_SERIE));
        grdPOS->setItem(i, 1, new QTableWidgetItem(p.NOME_ADQUIRENTE));
        grdPOS->setItem(i, 2, new QTableWidgetItem(p.CHAVE_REQUISICAO));
    }
    if (!m_lista.empty())
        grdPOS->selectRow(0);
    HabilitaBotoes();
}

void TformCadPOS::HabilitaBotoes()
{
    const bool temLinhas = !m_lista.empty();
    btnAlterar->setEnabled(temLinhas);
    btnExcluir->setEnabled(temLinhas);
}

void TformCadPOS::AbreRegistro(const TCadastroPOS &registro)
{
    m_editando = registro;
    m_editando.STATUS = QStringLiteral("A");
    if (m_editando.CHAVE_REQUISICAO.trimmed().isEmpty())
        m_editando.CHAVE_REQUISICAO = sat::TSat::ChaveRequisicaoFixa();
    edtNumeroSerie->setText(m_editando.NUMERO_SERIE);
    edtNomeAdquirente->setText(m_editando.NOME_ADQUIRENTE);
    edtChaveRequisicao->setText(m_editando.CHAVE_REQUISICAO);
    setFixedSize(width(), kAlturaAberta);
    pnlLista->setEnabled(false);
    pnlRegistro->show();
    edtNumeroSerie->setFocus();
}

void TformCadPOS::btnIncluirClick()
{
    AbreRegistro(TCadastroPOS{});
}

void TformCadPOS::btnAlterarClick()
{
    const int linha = grdPOS->currentRow();
    if (linha < 0 || linha >= int(m_lista.size()))
        return;
    AbreRegistro(m_lista[size_t(linha)]);
}

void TformCadPOS::btnExcluirClick()
{
    const int linha = grdPOS->currentRow();
    if (linha < 0 || linha >= int(m_lista.size()))
        return;
    const TCadastroPOS &p = m_lista[size_t(linha)];
    if (shared::CaixaMensagem(
            QStringLiteral("Excluir o Número de Série: \"") + p.NUMERO_SERIE + QStringLiteral("\" ? "),
            windowTitle(), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    try {
        ExcluiCadastroPOS(m_conexao, p.ID);
    } catch (const std::exception &) {
        // The row stays as it was.
    }
    Carrega();
}

void TformCadPOS::btnOKClick()
{
    TCadastroPOS r = m_editando;
    r.NUMERO_SERIE = edtNumeroSerie->text();
    r.NOME_ADQUIRENTE = edtNomeAdquirente->text();
    r.CHAVE_REQUISICAO = edtChaveRequisicao->text();
    const TRecusaCadastroPOS recusa = ConfereCadastroPOS(r);
    if (recusa.campo >= 0) {
        shared::MostraMensagem(recusa.mensagem, platform::MessageKind::Information);
        QLineEdit *campos[] = {edtNumeroSerie, edtNomeAdquirente, edtChaveRequisicao};
        campos[recusa.campo]->setFocus();
        return;
    }
    try {
        GravaCadastroPOS(m_conexao, r);
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                               platform::MessageKind::Warning);
        return;
    }
    btnCancelarClick();
    btnIncluir->setFocus();
}

void TformCadPOS::btnCancelarClick()
{
    Carrega();
    pnlRegistro->hide();
    pnlLista->setEnabled(true);
    setFixedSize(width(), kAlturaLista);
    grdPOS->setFocus();
}

void TformCadPOS::keyPressEvent(QKeyEvent *evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && qobject_cast<QLineEdit *>(focusWidget())) {
        focusNextChild();
        return;
    }
    if (enter) {
        if (auto *botao = qobject_cast<QPushButton *>(focusWidget()))
            botao->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace tavil::pos::payments
