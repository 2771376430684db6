#include "backoffice/finance/receivables/ui/form_conta_receber_grupo_cad.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/finance/receivables/ui/caixa_pesquisa_conta.h"
#include "backoffice/finance/receivables/ui/teclas_cadastro.h"
#include "platform/core/format.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using contas::TContaAgrupada;
using platform::Currency;
using platform::MessageKind;

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

QString valorTexto(Currency valor) { return platform::FormatFloat(QStringLiteral(",0.00"), valor); }

QTableWidget *grade(QWidget *dono, const char *nome)
{
    auto *g = new QTableWidget(0, 5, dono);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Data Emissão"),
                                  QStringLiteral("Data Vencimento"), QStringLiteral("Valor"),
                                  QStringLiteral("Valor Atual")});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setColumnWidth(0, 140);
    g->setColumnWidth(1, 120);
    g->setColumnWidth(2, 130);
    g->setColumnWidth(3, 120);
    return g;
}

void preenche(QTableWidget *g, const std::vector<TContaAgrupada> &contas)
{
    g->setRowCount(static_cast<int>(contas.size()));
    for (int i = 0; i < static_cast<int>(contas.size()); ++i) {
        const auto &c = contas[static_cast<size_t>(i)];
        const QStringList textos{c.documento, c.emissao.toString(kFormatoData), c.vencimento.toString(kFormatoData),
                                 valorTexto(c.valor), valorTexto(c.valorAtual)};
        for (int k = 0; k < textos.size(); ++k) {
            auto *item = new QTableWidgetItem(textos[k]);
            if (k >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(i, k, item);
        }
    }
    if (!contas.empty())
        g->selectRow(0);
}

QDate dataDigitada(const QLineEdit *e) { return QDate::fromString(e->text(), kFormatoData); }

} // namespace

TFContaReceberGrupoCad::TFContaReceberGrupoCad(int idAgrupamento, int idFuncionario, platform::db::Connection *conexao,
                                               QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("FContaReceberGrupoCad"));
    setWindowTitle(QStringLiteral("Agrupamento de Contas a Receber"));
    bReceberComJuros = contas::ReceberComJuros(m_conexao, idFuncionario);

    caixaCliente = new TCaixaPesquisaConta(TCaixaPesquisaConta::TTipoCaixa::Contraparte, contas::TLadoConta::Receber,
                                           QStringLiteral("EditCliente"), this);
    caixaCliente->defineConexao(&m_conexao);
    const auto linha = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    EditDocumento = linha("EditDocumento");
    EditDocumento->setReadOnly(true);
    EditDocumento->setFocusPolicy(Qt::NoFocus);
    EditHistorico = linha("EditHistorico");
    EditHistorico->setMaxLength(100);
    EditValor = linha("EditValor");
    EditValor->setAlignment(Qt::AlignRight);
    EditEmissao = linha("EditEmissao");
    EditEmissao->setInputMask(QStringLiteral("99/99/9999"));
    EditVencimento = linha("EditVencimento");
    EditVencimento->setInputMask(QStringLiteral("99/99/9999"));
    ComboPortador = new QComboBox(this);
    ComboPortador->setObjectName(QStringLiteral("ComboPortador"));
    LabelPortador = new QLabel(QStringLiteral("Portador:"), this);
    LabelPortador->setObjectName(QStringLiteral("LabelPortador"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Documento"), EditDocumento);
    form->addRow(QStringLiteral("Cliente:"), caixaCliente);
    form->addRow(QStringLiteral("Histórico"), EditHistorico);
    form->addRow(QStringLiteral("Valor:"), EditValor);
    form->addRow(QStringLiteral("Data Emissão:"), EditEmissao);
    form->addRow(QStringLiteral("Data Vencimento:"), EditVencimento);
    form->addRow(LabelPortador, ComboPortador);

    GridAbertas = grade(this, "GridAbertas");
    GridSelecionadas = grade(this, "GridSelecionadas");
    const auto botao = [this](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        return b;
    };
    BitBtnSelecionar = botao(QStringLiteral("Selecionar"), "BitBtnSelecionar");
    BitBtnRemover = botao(QStringLiteral("Remover"), "BitBtnRemover");
    BitBtnOK = botao(QStringLiteral("OK"), "BitBtnOK");
    BitBtnCancelar = botao(QStringLiteral("Cancelar"), "BitBtnCancelar");

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addWidget(new QLabel(QStringLiteral("Contas em Aberto do Cliente:"), this));
    raiz->addWidget(GridAbertas);
    auto *meio = new QHBoxLayout;
    meio->addWidget(BitBtnSelecionar);
    meio->addWidget(BitBtnRemover);
    meio->addStretch();
    raiz->addLayout(meio);
    raiz->addWidget(new QLabel(QStringLiteral("Contas selecionadas nesse agrupamento:"), this));
    raiz->addWidget(GridSelecionadas);
    auto *fim = new QHBoxLayout;
    fim->addStretch();
    fim->addWidget(BitBtnOK);
    fim->addWidget(BitBtnCancelar);
    raiz->addLayout(fim);
    resize(720, 640);

    setTabOrder(caixaCliente->edit, EditHistorico);
    setTabOrder(EditHistorico, EditValor);
    setTabOrder(EditValor, EditEmissao);
    setTabOrder(EditEmissao, EditVencimento);
    setTabOrder(EditVencimento, ComboPortador);
    setTabOrder(ComboPortador, BitBtnSelecionar);

    connect(caixaCliente, &TCaixaPesquisaConta::escolhido, this, [this] {
        ClienteEscolhido();
        EditHistorico->setFocus();
    });
    connect(BitBtnSelecionar, &QPushButton::clicked, this, &TFContaReceberGrupoCad::SelecionarClick);
    connect(BitBtnRemover, &QPushButton::clicked, this, &TFContaReceberGrupoCad::RemoverClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFContaReceberGrupoCad::OKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    for (const auto &[id, descricao] : contas::PortadoresAgrupamento(m_conexao))
        ComboPortador->addItem(descricao, id);
    if (idAgrupamento > 0)
        m_grupo = contas::LeAgrupamento(m_conexao, idAgrupamento);
    if (m_grupo.id <= 0)
        m_grupo = contas::NovoAgrupamento(m_conexao);
    EditDocumento->setText(m_grupo.documento);
    EditHistorico->setText(m_grupo.historico);
    EditEmissao->setText(m_grupo.emissao.toString(kFormatoData));
    EditVencimento->setText(m_grupo.vencimento.toString(kFormatoData));
    ComboPortador->setCurrentIndex(ComboPortador->findData(m_grupo.idPortador));
    if (m_grupo.id > 0) {
        EditValor->setText(valorTexto(m_grupo.valor));
        caixaCliente->edit->setText(QString::number(m_grupo.idCliente));
        caixaCliente->Pesquisa();
        caixaCliente->FechaGrade();
        ClienteEscolhido();
        aplicaTravaPortador();
        EditHistorico->setFocus();
    } else {
        caixaCliente->edit->setFocus();
    }
    mostraSelecionadas();
}

void TFContaReceberGrupoCad::ClienteEscolhido()
{
    m_grupo.idCliente = caixaCliente->idEscolhido();
    m_abertas = m_grupo.idCliente > 0 ? contas::ContasEmAbertoDoCliente(m_conexao, m_grupo.idCliente)
                                      : std::vector<TContaAgrupada>{};
    if (m_grupo.idCliente <= 0)
        caixaCliente->edit->clear();
    for (auto &item : m_grupo.itens)
        for (const auto &a : m_abertas)
            if (a.idContaReceber == item.idContaReceber)
                item.valorAtual = a.valorAtual;
    mostraAbertas();
    mostraSelecionadas();
}

void TFContaReceberGrupoCad::mostraAbertas()
{
    preenche(GridAbertas, m_abertas);
    habilitaBotoes();
}

void TFContaReceberGrupoCad::mostraSelecionadas()
{
    preenche(GridSelecionadas, m_grupo.itens);
    habilitaBotoes();
}

void TFContaReceberGrupoCad::habilitaBotoes()
{
    BitBtnSelecionar->setEnabled(GridAbertas->rowCount() > 0);
    BitBtnRemover->setEnabled(GridSelecionadas->rowCount() > 0);
}

void TFContaReceberGrupoCad::recalculaValor()
{
    const Currency valor = contas::ValorAgrupamento(m_grupo, bReceberComJuros);
    if (valor >= Currency())
        EditValor->setText(valorTexto(valor));
}

void TFContaReceberGrupoCad::aplicaTravaPortador()
{
    const bool travado = contas::PortadorTravadoAgrupamento(m_conexao, m_grupo.id, m_grupo.idPortador);
    ComboPortador->setEnabled(!travado);
    LabelPortador->setStyleSheet(travado ? QStringLiteral("color: red;") : QString());
    LabelPortador->setToolTip(travado ? QStringLiteral("Boleto já transmitido para o banco!") : QString());
}

void TFContaReceberGrupoCad::SelecionarClick()
{
    const int linha = GridAbertas->currentRow();
    if (linha < 0 || linha >= static_cast<int>(m_abertas.size()))
        return;
    const TContaAgrupada &conta = m_abertas[static_cast<size_t>(linha)];
    const QString recusa = contas::RecusaSelecaoAgrupamento(m_grupo, conta);
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Warning);
        GridAbertas->setFocus();
        return;
    }
    contas::SelecionaContaAgrupamento(m_grupo, conta);
    mostraSelecionadas();
    recalculaValor();
}

void TFContaReceberGrupoCad::RemoverClick()
{
    const int linha = GridSelecionadas->currentRow();
    if (linha < 0 || linha >= static_cast<int>(m_grupo.itens.size()))
        return;
    if (m_grupo.itens[static_cast<size_t>(linha)].idItem > 0 &&
        shared::CaixaMensagem(QStringLiteral("Confirma a exclusão ?"), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    contas::RemoveItemAgrupamento(m_grupo, linha);
    mostraSelecionadas();
    recalculaValor();
}

void TFContaReceberGrupoCad::focaCampo(const QString &campo)
{
    if (campo == QLatin1String("Cliente"))
        caixaCliente->edit->setFocus();
    else if (campo == QLatin1String("Valor"))
        EditValor->setFocus();
    else if (campo == QLatin1String("Portador"))
        ComboPortador->setFocus();
}

void TFContaReceberGrupoCad::OKClick()
{
    contas::TAgrupamento g = m_grupo;
    g.idCliente = caixaCliente->idEscolhido();
    g.historico = EditHistorico->text().trimmed();
    Currency valor;
    g.valor = Currency::tryParse(EditValor->text().remove(QLatin1Char('.')).trimmed(), &valor) ? valor : Currency();
    g.emissao = dataDigitada(EditEmissao);
    g.vencimento = dataDigitada(EditVencimento);
    g.idPortador = ComboPortador->currentIndex() >= 0 ? ComboPortador->currentData().toInt() : 0;
    const contas::TRecusaAgrupamento recusa = contas::ValidaAgrupamento(m_conexao, g);
    if (!recusa.mensagem.isEmpty()) {
        shared::MostraMensagem(recusa.mensagem, recusa.aviso ? MessageKind::Warning : MessageKind::Information);
        focaCampo(recusa.campo);
        return;
    }
    const contas::TGravacaoAgrupamento r = contas::GravaAgrupamento(m_conexao, g);
    if (!r.gravado)
        return;
    m_grupo = g;
    if (!r.aviso.isEmpty())
        shared::MostraMensagem(r.aviso, MessageKind::Information);
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    accept();
}

void TFContaReceberGrupoCad::keyPressEvent(QKeyEvent *evento)
{
    if (EnterProximoControle(this, evento))
        return;
    QDialog::keyPressEvent(evento);
}

void InstalaFormularioAgrupamento()
{
    shared::RegistraFormulario(QStringLiteral("TFContaReceberGrupoCad"), [](QWidget *dono) -> QWidget * {
        return new TFContaReceberGrupoCad(0, shared::CodigoFuncionarioLogado, nullptr, dono);
    });
}

} // namespace tavil::backoffice
