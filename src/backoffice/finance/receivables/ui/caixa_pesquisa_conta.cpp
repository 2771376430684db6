#include "backoffice/finance/receivables/ui/caixa_pesquisa_conta.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_binding.h"

namespace tavil::backoffice {

using contas::TModoPesquisa;

namespace {
constexpr int kAlturaFechada = 26;
constexpr int kAlturaCaixa = 22;
} // namespace

TCaixaPesquisaConta::TCaixaPesquisaConta(TTipoCaixa tipo, contas::TLadoConta lado, const QString &nomeCaixa,
                                         QWidget *parent)
    : QFrame(parent), m_tipo(tipo), m_lado(lado)
{
    setObjectName(QStringLiteral("Panel") + nomeCaixa.mid(4));
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 2, 0, 2);
    coluna->setSpacing(1);
    auto *linha = new QHBoxLayout;
    linha->setSpacing(1);
    edit = new QLineEdit(this);
    edit->setObjectName(nomeCaixa);
    edit->setFixedHeight(kAlturaCaixa);
    botaoModo = new QToolButton(this);
    botaoModo->setObjectName(QStringLiteral("btnModo") + nomeCaixa.mid(4));
    botaoModo->setText(QStringLiteral("..."));
    botaoModo->setFixedSize(kAlturaCaixa, kAlturaCaixa);
    botaoModo->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(edit);
    linha->addWidget(botaoModo);
    coluna->addLayout(linha);

    menuModo = new QMenu(this);
    menuModo->setObjectName(QStringLiteral("PopupMenu") + nomeCaixa.mid(4));
    auto *grupo = new QActionGroup(menuModo);
    grupo->setExclusive(true);
    acaoInteiro = menuModo->addAction(QStringLiteral("Campo inteiro"));
    acaoComecando = menuModo->addAction(QStringLiteral("Começando com"));
    acaoContendo = menuModo->addAction(QStringLiteral("Contendo"));
    for (QAction *a : {acaoInteiro, acaoComecando, acaoContendo}) {
        a->setCheckable(true);
        grupo->addAction(a);
        connect(a, &QAction::triggered, this, [this] { Pesquisa(); });
    }
    acaoComecando->setChecked(true);
    connect(botaoModo, &QToolButton::clicked, this, [this] { menuModo->popup(QCursor::pos()); });

    grade = new QTableWidget(this);
    grade->setObjectName(QStringLiteral("grd") + nomeCaixa.mid(4));
    grade->setColumnCount(2);
    const bool contraparte = tipo == TTipoCaixa::Contraparte;
    grade->setHorizontalHeaderLabels(
        contraparte ? QStringList{QStringLiteral("NOME"), QStringLiteral("CÓDIGO")}
                    : QStringList{QStringLiteral("DESCRICAO"), QStringLiteral("COD_CONTA")});
    grade->verticalHeader()->hide();
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const contas::TConfiguracaoContraparte &c = contas::ConfiguracaoContraparte(lado);
    grade->setFixedHeight(contraparte ? c.alturaGrade : (lado == contas::TLadoConta::Receber ? 147 : 135));
    grade->hide();
    coluna->addWidget(grade);
    coluna->addStretch();
    setFixedHeight(kAlturaFechada);

    edit->installEventFilter(this);
    grade->installEventFilter(this);
    connect(grade, &QTableWidget::cellClicked, this, [this](int l, int) { escolheLinha(l, false); });
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this](int, int) { enterNaGrade(); });
}

void TCaixaPesquisaConta::Escolhe(int id, const QString &nome)
{
    m_escolhido = id;
    m_linhaEscolhida.reset();
    for (const TLinha &l : m_linhas)
        if (l.id == id)
            m_linhaEscolhida = l;
    if (!m_linhaEscolhida && id > 0)
        m_linhaEscolhida = TLinha{id, nome};
    edit->setText(nome);
}

void TCaixaPesquisaConta::Esquece()
{
    if (m_escolhido == 0)
        return;
    m_escolhido = 0;
    m_linhaEscolhida.reset();
    Q_EMIT esquecido();
}

TModoPesquisa TCaixaPesquisaConta::modo() const
{
    if (acaoInteiro->isChecked())
        return TModoPesquisa::CampoInteiro;
    if (acaoContendo->isChecked())
        return TModoPesquisa::Contendo;
    return TModoPesquisa::ComecandoCom;
}

void TCaixaPesquisaConta::defineModo(TModoPesquisa modo)
{
    (modo == TModoPesquisa::CampoInteiro ? acaoInteiro
     : modo == TModoPesquisa::Contendo   ? acaoContendo
                                         : acaoComecando)
        ->setChecked(true);
}

bool TCaixaPesquisaConta::gradeAberta() const
{
    return grade->isVisibleTo(this);
}

void TCaixaPesquisaConta::AbreGrade()
{
    setFixedHeight(kAlturaFechada + 153);
    const contas::TConfiguracaoContraparte &c = contas::ConfiguracaoContraparte(m_lado);
    grade->show();
    const int largura = grade->width();
    if (m_tipo == TTipoCaixa::Contraparte) {
        grade->setColumnWidth(1, c.larguraColunaId);
        grade->setColumnWidth(0, qMax(60, largura - c.larguraColunaId - 18));
    } else {
        grade->setColumnWidth(1, 70);
        grade->setColumnWidth(0, qMax(60, largura - 70 - 70));
    }
}

void TCaixaPesquisaConta::FechaGrade()
{
    grade->hide();
    setFixedHeight(kAlturaFechada);
}

void TCaixaPesquisaConta::carrega(const contas::TPesquisaPainel &p)
{
    platform::db::Connection &c = m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
    platform::db::Query q(c);
    shared::PreparaConsulta(q, p.sql, p.valores);
    m_linhas.clear();
    for (q.open(); !q.eof(); q.next()) {
        TLinha l;
        if (m_tipo == TTipoCaixa::Contraparte) {
            l.id = q.field(QStringLiteral("ID")).asInteger();
            l.nome = q.field(QStringLiteral("NOME")).asString().trimmed();
            l.telefones = {q.field(QStringLiteral("FONE_COMER")).asString(),
                           q.field(QStringLiteral("FONE_FAX")).asString()};
            l.documentos = {q.field(QStringLiteral("CPF")).asString(),
                            q.field(QStringLiteral("CNPJ")).asString()};
            if (m_lado == contas::TLadoConta::Receber) {
                l.cpfCnpj = q.field(QStringLiteral("CPF_CNPJ")).asString().trimmed();
                l.melhorDia = q.field(QStringLiteral("DT_MELHOR_VENCTO")).asInteger();
                l.idCidade = q.field(QStringLiteral("ID_CIDADE")).asInteger();
                l.cidade = q.field(QStringLiteral("CIDADE")).asString().trimmed();
            }
        } else {
            l.id = q.field(QStringLiteral("ID_CTAPLA")).asInteger();
            l.codigo = q.field(QStringLiteral("COD_CONTA")).asString().trimmed();
            l.nome = q.field(QStringLiteral("DESCRICAO")).asString().trimmed();
        }
        m_linhas.push_back(l);
    }
    grade->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const TLinha &l = m_linhas[std::size_t(i)];
        grade->setItem(i, 0, new QTableWidgetItem(l.nome));
        grade->setItem(
            i, 1, new QTableWidgetItem(m_tipo == TTipoCaixa::Contraparte ? QString::number(l.id) : l.codigo));
    }
    if (!m_linhas.empty())
        grade->selectRow(0);
}

void TCaixaPesquisaConta::Pesquisa()
{
    if (m_tipo == TTipoCaixa::Contraparte) {
        if (m_escolhido > 0)
            edit->setText(QString::number(m_escolhido));
        const QString t = edit->text().trimmed();
        carrega(contas::MontaPesquisaContraparte(m_lado, t, modo()));
        if (t.isEmpty())
            return;
        AbreGrade();
        if (!m_linhas.empty()) {
            const TLinha &p = m_linhas.front();
            if (contas::ContraparteCorresponde(t,
                                               {p.nome, QString::number(p.id), p.telefones, p.documentos})) {
                escolheLinha(0, true);
                return;
            }
        }
        m_escolhido = 0;
        m_linhaEscolhida.reset();
        if (!m_linhas.empty() && m_linhas.front().nome.toUpper().contains(t.toUpper()) && gradeAberta())
            grade->setFocus();
        else
            edit->selectAll();
        return;
    }
    const QString t = edit->text().trimmed();
    carrega(contas::MontaPesquisaContaPlano(m_lado, t, modo()));
    AbreGrade();
    if (!m_linhas.empty() && !t.isEmpty() && t == m_linhas.front().nome) {
        escolheLinha(0, true);
        return;
    }
    m_escolhido = 0;
    m_linhaEscolhida.reset();
    grade->setFocus();
}

void TCaixaPesquisaConta::escolheLinha(int linha, bool porPesquisa)
{
    if (linha < 0 || linha >= int(m_linhas.size()))
        return;
    const TLinha &l = m_linhas[std::size_t(linha)];
    m_escolhido = l.id;
    m_linhaEscolhida = l;
    edit->setText(l.nome);
    if (porPesquisa)
        FechaGrade();
    Q_EMIT escolhido(l.id, porPesquisa);
}

void TCaixaPesquisaConta::mostraLinha(int linha)
{
    if (linha >= 0 && linha < int(m_linhas.size()))
        edit->setText(m_linhas[std::size_t(linha)].nome);
}

void TCaixaPesquisaConta::enterNaGrade()
{
    const int linha = grade->currentRow();
    if (linha < 0 || linha >= int(m_linhas.size()))
        return;
    const TLinha &l = m_linhas[std::size_t(linha)];
    m_escolhido = 0;
    if (m_tipo == TTipoCaixa::Contraparte) {
        edit->setText(QString::number(l.id));
        Pesquisa();
        return;
    }
    edit->setText(l.nome.trimmed());
    const TModoPesquisa anterior = modo();
    if (inteiroNaGrade)
        defineModo(TModoPesquisa::CampoInteiro);
    Pesquisa();
    defineModo(anterior);
}

bool TCaixaPesquisaConta::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease)
        return QFrame::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const int k = tecla->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (objeto == edit) {
        if (evento->type() == QEvent::KeyPress) {
            if (enter) {
                Pesquisa();
                return true;
            }
            if (k == Qt::Key_Down) {
                if (gradeAberta())
                    grade->setFocus();
                return true;
            }
            if (k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_Shift && k != Qt::Key_Control &&
                k != Qt::Key_Alt && k != Qt::Key_Escape && k != Qt::Key_F1)
                Esquece();
            return false;
        }
        if (k != Qt::Key_Down && edit->text().trimmed().isEmpty())
            FechaGrade();
        return false;
    }
    if (objeto == grade) {
        if (evento->type() == QEvent::KeyRelease) {
            mostraLinha(grade->currentRow());
            return false;
        }
        if (enter) {
            enterNaGrade();
            return true;
        }
        if (k == Qt::Key_Escape) {
            edit->setFocus();
            return true;
        }
        if (k == Qt::Key_Delete || (tecla->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QFrame::eventFilter(objeto, evento);
}

} // namespace tavil::backoffice
