/*
 * Runs the prescriptions tab of the customer form: the list of a client's prescriptions beside an
 * editor for the selected one. m_estado says whether the user is browsing, inserting, editing or
 * changing just the status, and m_atual is the working record that paraTela shows and daTela reads
 * back. MostraAba fills the lists and browses; Inserir and Editar open an edit. An edit is saved
 * alone by GravaReceita, or along with the customer by ChecaParaGravarComCliente, GravaNaTransacao
 * and AposGravarCliente, in that order. A change of state needs ajustaEstado afterwards, directly
 * or through recarrega, because that is what enables and disables the widgets.
 */
#include "backoffice/registrations/customers/ui/prescriptions_tab.h"

#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/registrations/customers/leitura_cliente.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/customers/ui/customer_form_internal.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/prices/price_table_picker.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/pergunta_texto.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

using namespace formulario_clientes;
using platform::Currency;
using platform::MessageKind;

namespace {

// Used to show dates and to read them back, so it has to agree with the input mask in editData.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

QString textoData(const QDate &d)
{
    return d.isValid() ? d.toString(kFormatoData) : QString();
}

// Anything that is not a full, real date gives an invalid QDate, which stands for no date: an
// untouched mask, a half-typed day or 31/02/2024. textoData turns it back into an empty text.
QDate dataTexto(const QString &t)
{
    return QDate::fromString(t.trimmed(), kFormatoData);
}

QString textoValor(Currency v)
{
    return platform::FormatFloat(QStringLiteral("##0.00"), v);
}

// Dots are dropped as thousands separators before the conversion, so "1.234,50" is parsed as
// "1234,50". A text that is not a number counts as zero.
Currency valorTexto(const QString &t)
{
    return platform::StrToCurrDef(QString(t).remove(QLatin1Char('.')).trimmed(), Currency());
}

// The first entry is blank with key 0, meaning nothing chosen. seleciona and the reading in daTela
// both rely on it.
void preenche(QComboBox *combo, const TListaChaves &itens)
{
    combo->clear();
    combo->addItem(QString(), 0);
    for (const auto &[id, nome] : itens)
        combo->addItem(nome, id);
}

// findData gives -1 for a key that is not in the list, and qMax turns that into the blank first
// entry. The combo must therefore be filled before a key is selected.
void seleciona(QComboBox *combo, int chave)
{
    combo->setCurrentIndex(qMax(0, combo->findData(chave)));
}

// With this mask the text keeps its slashes even when no digit was typed, so whether a date was
// given must be judged through dataTexto and not by an empty text.
QLineEdit *editData(QWidget *pai, const char *nome)
{
    auto *e = nomeado(new QLineEdit(pai), nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMinimumWidth(95);
    e->setMaximumWidth(110);
    return e;
}

} // namespace

// Creates the widgets and their connections without reading the database; the lists and
// prescriptions come with MostraAba. The object names matter, because ChecaParaGravarComCliente
// finds the field to focus by name.
TframeReceitas::TframeReceitas(platform::db::Connection &conexao, QWidget *parent)
    : QWidget(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frameReceitas"));
    auto *principal = new QHBoxLayout(this);
    auto *esquerda = new QVBoxLayout;
    grdReceitas =
        grade(this, "grdReceitas",
              {QStringLiteral("Receita nº"), QStringLiteral("Dt. receita"), QStringLiteral("Vencimento")});
    grdReceitas->setMaximumWidth(300);
    esquerda->addWidget(grdReceitas);
    auto *botoes = new QGridLayout;
    btnInserir = nomeado(new QPushButton(QStringLiteral("Inserir"), this), "btnInserir");
    btnEditar = nomeado(new QPushButton(QStringLiteral("Editar"), this), "btnEditar");
    btnExcluir = nomeado(new QPushButton(QStringLiteral("Excluir"), this), "btnExcluir");
    btnGravar = nomeado(new QPushButton(QStringLiteral("Gravar"), this), "btnGravar");
    btnImprimir = nomeado(new QPushButton(QStringLiteral("Imprimir"), this), "btnImprimir");
    btnEmail = nomeado(new QPushButton(QStringLiteral("E-mail"), this), "btnEmail");
    botoes->addWidget(btnInserir, 0, 0);
    botoes->addWidget(btnEditar, 0, 1);
    botoes->addWidget(btnExcluir, 0, 2);
    botoes->addWidget(btnGravar, 1, 0);
    botoes->addWidget(btnImprimir, 1, 1);
    botoes->addWidget(btnEmail, 1, 2);
    esquerda->addLayout(botoes);
    principal->addLayout(esquerda);

    auto *direita = new QVBoxLayout;
    auto *cabecalho = new QGridLayout;
    edtNumReceita = nomeado(new QLineEdit(this), "edtNumReceita");
    edtNumReceita->setMaxLength(10);
    btnGerarNumero = nomeado(new QPushButton(QStringLiteral("Gerar número receita"), this), "btnGerarNumero");
    edtDtReceita = editData(this, "edtDtReceita");
    edtVencimento = editData(this, "edtVencimento");
    edtPrevEntrega = editData(this, "edtPrevEntrega");
    edtEntrega = editData(this, "edtEntrega");
    edtReagendamento = editData(this, "edtReagendamento");
    edtInclusao = editData(this, "edtInclusao");
    edtInclusao->setReadOnly(true);
    int coluna = 0;
    // Places a label and its field in the next two columns. coluna is shared through the capture
    // and has to be set back to 0 before each new row.
    auto campo = [&](const QString &rotulo, QWidget *w, int linha) {
        cabecalho->addWidget(new QLabel(rotulo, this), linha, coluna);
        cabecalho->addWidget(w, linha, coluna + 1);
        coluna += 2;
    };
    campo(QStringLiteral("Número:"), edtNumReceita, 0);
    cabecalho->addWidget(btnGerarNumero, 0, coluna++);
    coluna = 0;
    campo(QStringLiteral("Data:"), edtDtReceita, 1);
    campo(QStringLiteral("Validade:"), edtVencimento, 1);
    campo(QStringLiteral("Inclusão:"), edtInclusao, 1);
    coluna = 0;
    campo(QStringLiteral("Prev. entrega:"), edtPrevEntrega, 2);
    campo(QStringLiteral("Entrega:"), edtEntrega, 2);
    campo(QStringLiteral("Reagendamento:"), edtReagendamento, 2);
    direita->addLayout(cabecalho);

    auto *olhos = new QGroupBox(QStringLiteral("Especificações"), this);
    // From here on grade is this layout and hides the helper function of the same name that
    // created grdReceitas.
    auto *grade = new QGridLayout(olhos);
    const QStringList titulosLonge{QStringLiteral("G.E."),   QStringLiteral("G.C."),
                                   QStringLiteral("Eixo"),   QStringLiteral("DNP"),
                                   QStringLiteral("Altura"), QStringLiteral("% Visão")};
    for (int i = 0; i < 6; ++i)
        grade->addWidget(new QLabel(titulosLonge[i], olhos), 0, i + 1);
    grade->addWidget(new QLabel(QStringLiteral("DP"), olhos), 0, 7);
    int linha = 1;
    for (const char *bloco : {"LONG", "PERT"}) {
        for (const char *olho : {"OD", "OE"}) {
            grade->addWidget(
                new QLabel(QStringLiteral("%1 %2").arg(QString::fromLatin1(bloco) == QLatin1String("LONG")
                                                           ? QStringLiteral("Longe")
                                                           : QStringLiteral("Perto"),
                                                       QString::fromLatin1(olho)),
                           olhos),
                linha, 0);
            // Far and near differ in the sixth measure alone: VISAO for one, ADICAO for the other.
            const QStringList medidas = QString::fromLatin1(bloco) == QLatin1String("LONG")
                                            ? QStringList{"GE", "GC", "EIXO", "DNP", "ALTURA", "VISAO"}
                                            : QStringList{"GE", "GC", "EIXO", "DNP", "ALTURA", "ADICAO"};
            for (int i = 0; i < 6; ++i) {
                // A name such as LONG_OD_GE is the key in edtOlhos and in m_atual.olhos and, with
                // "edt" in front, the widget's object name. Renaming one means renaming all.
                const QString nome =
                    QStringLiteral("%1_%2_%3")
                        .arg(QString::fromLatin1(bloco), QString::fromLatin1(olho), medidas[i]);
                auto *e = new QLineEdit(olhos);
                e->setObjectName(QStringLiteral("edt") + nome);
                e->setMaxLength(10);
                e->setMaximumWidth(70);
                // The event filter checks each key typed here against the kind of measure the
                // field holds.
                e->installEventFilter(this);
                edtOlhos[nome] = e;
                grade->addWidget(e, linha, i + 1);
                // On leaving an axis the text is normalised; on leaving a DNP the block's DP is
                // worked out again from both eyes. The first four letters give the block:
                // LONG_OD_DNP leads to LONG_OD_DNP plus LONG_OE_DNP, written to LONG_DP. A block
                // prefix of another length would break this.
                connect(e, &QLineEdit::editingFinished, this, [this, nome, e] {
                    if (nome.endsWith(QLatin1String("_EIXO")))
                        e->setText(EixoAoSair(e->text()));
                    if (nome.endsWith(QLatin1String("_DNP"))) {
                        const QString bloco = nome.left(4);
                        edtOlhos[bloco + QStringLiteral("_DP")]->setText(
                            SomaDistancias(edtOlhos[bloco + QStringLiteral("_OD_DNP")]->text(),
                                           edtOlhos[bloco + QStringLiteral("_OE_DNP")]->text()));
                    }
                });
            }
            ++linha;
        }
        const QString dp = QString::fromLatin1(bloco) + QStringLiteral("_DP");
        auto *e = new QLineEdit(olhos);
        e->setObjectName(QStringLiteral("edt") + dp);
        // Derived from the two DNP fields, so it cannot be typed into.
        e->setReadOnly(true);
        e->setMaximumWidth(70);
        edtOlhos[dp] = e;
        // linha has already moved past both eyes, hence the - 1: the far DP lands on row 2 and the
        // near one on row 4, each beside its OE.
        grade->addWidget(e, linha - 1, 7);
    }
    direita->addWidget(olhos);

    // The menu's actions must exist before MostraAba calls DefineModoPesquisa, which ticks them.
    CriaMenuPesquisa();
    auto *produtos = new QGridLayout;
    const char *rotulos[] = {"Lente:", "Lente 2:", "Armação:"};
    const char *nomes[] = {"edtLente", "edtLente2", "edtArmacao"};
    // Index 0 is the lens, 1 the second lens and 2 the frame, the same order in which the methods
    // below pick the id from m_atual. Each picker takes two grid rows: i * 2 for its boxes and i *
    // 2 + 1 for the result list, hidden until a search.
    for (int i = 0; i < 3; ++i) {
        Seletor &s = seletores[size_t(i)];
        s.texto = nomeado(new QLineEdit(this), nomes[i]);
        s.texto->setReadOnly(true);
        s.texto->installEventFilter(this);
        s.lista = new QListWidget(this);
        s.lista->setObjectName(QString::fromLatin1(nomes[i]) + QStringLiteral("Lista"));
        s.lista->setMaximumHeight(80);
        s.lista->hide();
        s.lista->installEventFilter(this);
        s.valor = new QLineEdit(this);
        s.valor->setObjectName(QString::fromLatin1(nomes[i]) + QStringLiteral("Valor"));
        s.valor->setMaximumWidth(100);
        s.pesquisa = new QToolButton(this);
        s.pesquisa->setObjectName(QString::fromLatin1(nomes[i]) + QStringLiteral("Pesquisa"));
        s.pesquisa->setText(QStringLiteral("..."));
        s.pesquisa->setToolTip(QStringLiteral("Modo de pesquisa"));
        connect(s.pesquisa, &QToolButton::clicked, this, [this] { menuPesquisa->popup(QCursor::pos()); });
        produtos->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), this), i * 2, 0);
        produtos->addWidget(s.texto, i * 2, 1);
        produtos->addWidget(s.pesquisa, i * 2, 2);
        produtos->addWidget(s.valor, i * 2, 3);
        produtos->addWidget(s.lista, i * 2 + 1, 1);
        // The last argument decides on the price table: a single click keeps the product's own
        // sale price, a double click applies the chosen table.
        connect(s.lista, &QListWidget::itemClicked, this,
                [this, i] { EscolheProduto(i, seletores[size_t(i)].lista->currentRow(), false); });
        connect(s.lista, &QListWidget::itemDoubleClicked, this,
                [this, i] { EscolheProduto(i, seletores[size_t(i)].lista->currentRow(), true); });
        connect(s.valor, &QLineEdit::editingFinished, this, [this] {
            daTela();
            AtualizaTotaisReceita();
        });
        connect(s.texto, &QLineEdit::editingFinished, this, [this, i] {
            if (Editando() && seletores[size_t(i)].texto->text().isEmpty())
                seletores[size_t(i)].valor->setText(textoValor(Currency()));
        });
    }
    direita->addLayout(produtos);

    auto *dados = new QGridLayout;
    dblTabelaPreco = nomeado(new QComboBox(this), "dblTabelaPreco");
    edtDesconto = nomeado(new QLineEdit(this), "edtDesconto");
    dblMedico = nomeado(new QComboBox(this), "dblMedico");
    btnCadastrarMedico =
        nomeado(new QPushButton(QStringLiteral("Cadastrar médico"), this), "btnCadastrarMedico");
    dblVendedor = nomeado(new QComboBox(this), "dblVendedor");
    dblParcela = nomeado(new QComboBox(this), "dblParcela");
    dblSituacao = nomeado(new QComboBox(this), "dblSituacao");
    dados->addWidget(new QLabel(QStringLiteral("Tabela de preço:"), this), 0, 0);
    dados->addWidget(dblTabelaPreco, 0, 1);
    dados->addWidget(new QLabel(QStringLiteral("Desconto R$"), this), 0, 2);
    dados->addWidget(edtDesconto, 0, 3);
    dados->addWidget(new QLabel(QStringLiteral("Médico:"), this), 1, 0);
    dados->addWidget(dblMedico, 1, 1);
    dados->addWidget(btnCadastrarMedico, 1, 2);
    dados->addWidget(new QLabel(QStringLiteral("Vendedor:"), this), 2, 0);
    dados->addWidget(dblVendedor, 2, 1);
    dados->addWidget(new QLabel(QStringLiteral("Pagamento:"), this), 2, 2);
    dados->addWidget(dblParcela, 2, 3);
    dados->addWidget(new QLabel(QStringLiteral("Situação:"), this), 3, 0);
    dados->addWidget(dblSituacao, 3, 1);
    direita->addLayout(dados);
    mmObs = nomeado(new QPlainTextEdit(this), "mmObs");
    mmObs->setMaximumHeight(60);
    direita->addWidget(new QLabel(QStringLiteral("Observação:"), this));
    direita->addWidget(mmObs);
    auto *totais = new QHBoxLayout;
    lblSubtotal = nomeado(new QLabel(this), "lblSubtotal");
    lblTotal = nomeado(new QLabel(this), "lblTotal");
    totais->addStretch();
    totais->addWidget(lblSubtotal);
    totais->addWidget(lblTotal);
    direita->addLayout(totais);
    principal->addLayout(direita, 1);

    connect(btnInserir, &QPushButton::clicked, this, &TframeReceitas::btnInserirClick);
    connect(btnEditar, &QPushButton::clicked, this, &TframeReceitas::btnEditarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TframeReceitas::btnExcluirClick);
    // Goes through a lambda because clicked carries a bool, which a direct connection would hand
    // over as mostraMensagem.
    connect(btnGravar, &QPushButton::clicked, this, [this] { GravaReceita(true); });
    connect(btnGerarNumero, &QPushButton::clicked, this, &TframeReceitas::btnGerarNumeroClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TframeReceitas::btnImprimirClick);
    connect(btnEmail, &QPushButton::clicked, this, &TframeReceitas::btnEmailClick);
    connect(btnCadastrarMedico, &QPushButton::clicked, this, &TframeReceitas::btnCadastrarMedicoClick);
    // A row change during an edit must not load another record, as mostraLinha would overwrite
    // m_atual and the fields being typed.
    connect(grdReceitas, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (!Editando())
            mostraLinha(linha);
    });
    connect(grdReceitas, &QTableWidget::cellDoubleClicked, this, &TframeReceitas::btnEditarClick);
    connect(edtDesconto, &QLineEdit::editingFinished, this, &TframeReceitas::DescontoExit);
    // activated is emitted for a choice by the user and not for changes made in code, so refilling
    // the combo in preencheTabelas does not set off a new product search.
    connect(dblTabelaPreco, &QComboBox::activated, this, &TframeReceitas::TabelaPrecoExit);
    dblTabelaPreco->installEventFilter(this);
    dblMedico->installEventFilter(this);
    // Asks again, starting from "1", until the answer is a whole number of zero or more: " 25 " is
    // taken as 25, while "abc" and "-3" bring the question back.
    perguntaNumeroInicial = [this] {
        for (;;) {
            QString valor = QStringLiteral("1");
            shared::PerguntaTexto(valor, QStringLiteral("Número inicial"),
                                  QStringLiteral("Informe o número inicial \r\npara controle de receitas."),
                                  false, 0, 0, false);
            bool ok = false;
            const qint64 n = valor.trimmed().toLongLong(&ok);
            if (ok && n >= 0)
                return n;
        }
    };
    senhaSupervisor = [] { return shared::SolicitaSenhaSupervisor(QString(), true, true); };
    ajustaEstado();
}

// Depends on m_atual.idTabPreco both for the query and for the selection, so m_atual has to be set
// before the call.
void TframeReceitas::preencheTabelas()
{
    std::vector<std::pair<int, QString>> tabelas;
    const auto consulta = shared::SQL_Buscar_Tabela_Preco(QString(), m_atual.idTabPreco, false, true);
    dblTabelaPreco->clear();
    for (const auto &t : shared::CarregaListaTabelaPreco(m_conexao, consulta))
        dblTabelaPreco->addItem(t.DESCRICAO, t.ID_TAB_PRECO);
    // Makes sure there is a blank entry with key 0, which stands for no table and which the Delete
    // key in eventFilter goes to.
    if (dblTabelaPreco->findData(0) < 0)
        dblTabelaPreco->insertItem(0, QString(), 0);
    seleciona(dblTabelaPreco, m_atual.idTabPreco);
}

void TframeReceitas::btnCadastrarMedicoClick()
{
    // The window has this tab as parent, but unique_ptr destroys it on leaving the method, so none
    // pile up under the tab. If the registered form is not a dialog, nothing happens.
    std::unique_ptr<QWidget> janela(shared::CriaFormulario(QStringLiteral("TFormCadFornecedores"), this));
    auto *dialogo = qobject_cast<QDialog *>(janela.get());
    if (!dialogo)
        return;
    dialogo->setProperty("wid_ramo", kRamoMedico);
    // executaDialogo, when set, runs the dialog in place of exec; both must give a QDialog result
    // code.
    const int resultado = executaDialogo ? executaDialogo(*dialogo) : dialogo->exec();
    if (resultado != QDialog::Accepted)
        return;
    // Refilling the combo loses its selection, so the key is kept and selected again. The new
    // doctor joins the list but does not become the one chosen.
    const int escolhido = dblMedico->currentData().toInt();
    preenche(dblMedico, ListaMedicos(m_conexao));
    seleciona(dblMedico, escolhido);
}

// The combos are filled first because recarrega shows a record, and selecting a key works only in
// a filled combo. The state goes back to browsing, so an edit still open is dropped.
void TframeReceitas::MostraAba()
{
    preenche(dblMedico, ListaMedicos(m_conexao));
    preenche(dblVendedor, ListaVendedores(m_conexao));
    preenche(dblParcela, ListaParcelamentos(m_conexao));
    preenche(dblSituacao, ListaSituacoesReceita(m_conexao));
    DefineModoPesquisa(ModoPesquisaProdutos(m_conexao, shared::CodigoFuncionarioLogado, 1));
    bUsarTabelaPreco = shared::TPesqTabelaPrecos::ParametroLigado(
        m_conexao, shared::TPesqTabelaPrecos::Param_NFe_Usar_Tabela_Preco());
    m_estado = Estado::Navegando;
    recarrega();
}

// Reads the list again and selects the prescription with the given id, or the first row when the
// id is not there. Without a saved client the list is empty and a blank record is shown.
void TframeReceitas::recarrega(int idSelecionar)
{
    m_receitas = idCliente > 0 ? ListaReceitas(m_conexao, idCliente) : std::vector<TReceitaOtica>{};
    // Signals are held back while the rows are written; otherwise the grid could report a current
    // row and load a record midway through the filling.
    grdReceitas->blockSignals(true);
    grdReceitas->setRowCount(int(m_receitas.size()));
    int linhaSelecionada = m_receitas.empty() ? -1 : 0;
    for (int i = 0; i < int(m_receitas.size()); ++i) {
        const TReceitaOtica &r = m_receitas[size_t(i)];
        poeLinha(grdReceitas, i, {r.numReceita, textoData(r.dtReceita), textoData(r.vencimento)});
        // Stays invalid for the other statuses, whose rows keep the grid's normal colour.
        QColor cor;
        if (r.idSituacao == 2 || r.idSituacao == 3)
            cor = QColor(0xFF, 0x80, 0x00);
        else if (r.idSituacao == 4)
            cor = Qt::blue;
        else if (r.idSituacao == kSituacaoFinalizada)
            cor = Qt::darkGreen;
        if (cor.isValid())
            for (int c = 0; c < 3; ++c)
                grdReceitas->item(i, c)->setForeground(cor);
        if (r.idOticaReceita == idSelecionar)
            linhaSelecionada = i;
    }
    grdReceitas->blockSignals(false);
    if (linhaSelecionada >= 0)
        grdReceitas->selectRow(linhaSelecionada);
    // Called directly as well, because selectRow emits no change when that row was already
    // current, and with an empty list there is no row to select.
    mostraLinha(linhaSelecionada);
    ajustaEstado();
}

void TframeReceitas::mostraLinha(int linha)
{
    // A row outside the list, such as -1 when there are no prescriptions, gives a fresh record
    // without a date.
    m_atual = linha >= 0 && linha < int(m_receitas.size()) ? m_receitas[size_t(linha)]
                                                           : NovaReceita(idCliente, {}, 0, 0);
    // No prescription is shown, so the status goes to 0 and its combo rests on the blank entry.
    if (linha < 0)
        m_atual.idSituacao = 0;
    paraTela();
    for (int i = 0; i < 3; ++i) {
        // The record holds ids alone, so each description is looked up here; an id of 0 leaves the
        // box empty.
        const int id = i == 0 ? m_atual.idLente : i == 1 ? m_atual.idLente2 : m_atual.idArmacao;
        seletores[size_t(i)].texto->setText(id > 0 ? DescricaoProduto(m_conexao, id) : QString());
    }
    preencheTabelas();
    AtualizaTotaisReceita();
}

// Leaves out the product descriptions and the price table, which need the database: mostraLinha or
// btnInserirClick deals with the first, preencheTabelas with the second.
void TframeReceitas::paraTela()
{
    edtNumReceita->setText(m_atual.numReceita);
    edtDtReceita->setText(textoData(m_atual.dtReceita));
    edtVencimento->setText(textoData(m_atual.vencimento));
    edtPrevEntrega->setText(textoData(m_atual.prevEntrega));
    edtEntrega->setText(textoData(m_atual.entrega));
    edtReagendamento->setText(textoData(m_atual.reagendamento));
    edtInclusao->setText(textoData(m_atual.dtInclusao));
    for (auto &[coluna, edit] : edtOlhos)
        edit->setText(m_atual.olhos.value(coluna));
    seletores[0].valor->setText(textoValor(m_atual.vlrLente));
    seletores[1].valor->setText(textoValor(m_atual.vlrLente2));
    seletores[2].valor->setText(textoValor(m_atual.vlrArmacao));
    edtDesconto->setText(textoValor(m_atual.desconto));
    seleciona(dblMedico, m_atual.idMedico);
    seleciona(dblVendedor, m_atual.idVendedor);
    seleciona(dblParcela, m_atual.idParcela);
    seleciona(dblSituacao, m_atual.idSituacao);
    mmObs->setPlainText(m_atual.obs);
}

// Does nothing while browsing, which lets AtualizaTotaisReceita call it at any time without
// changing the record shown. The product ids are not read here: they come from EscolheProduto or
// ChecaParaGravarComCliente.
void TframeReceitas::daTela()
{
    if (!Editando())
        return;
    // For a linked document the status is the one field that may change, so nothing else is taken
    // from the screen.
    if (m_estado == Estado::Situacao) {
        m_atual.idSituacao = dblSituacao->currentData().toInt();
        return;
    }
    m_atual.numReceita = edtNumReceita->text().trimmed();
    m_atual.dtReceita = dataTexto(edtDtReceita->text());
    m_atual.vencimento = dataTexto(edtVencimento->text());
    m_atual.prevEntrega = dataTexto(edtPrevEntrega->text());
    m_atual.entrega = dataTexto(edtEntrega->text());
    m_atual.reagendamento = dataTexto(edtReagendamento->text());
    for (auto &[coluna, edit] : edtOlhos)
        m_atual.olhos[coluna] = edit->text();
    m_atual.vlrLente = valorTexto(seletores[0].valor->text());
    m_atual.vlrLente2 = valorTexto(seletores[1].valor->text());
    m_atual.vlrArmacao = valorTexto(seletores[2].valor->text());
    m_atual.desconto = valorTexto(edtDesconto->text());
    m_atual.idMedico = dblMedico->currentData().toInt();
    m_atual.idVendedor = dblVendedor->currentData().toInt();
    m_atual.idParcela = dblParcela->currentData().toInt();
    m_atual.idSituacao = dblSituacao->currentData().toInt();
    m_atual.idTabPreco = dblTabelaPreco->currentData().toInt();
    m_atual.obs = mmObs->toPlainText();
}

// Sets what can be used from m_estado and the current row. Call it after the state changes and,
// since it looks at the selected row, after the grid has been filled.
void TframeReceitas::ajustaEstado()
{
    const bool navegando = m_estado == Estado::Navegando;
    const bool temLinha = grdReceitas->currentRow() >= 0 && !m_receitas.empty();
    grdReceitas->setEnabled(navegando);
    btnInserir->setEnabled(navegando);
    btnEditar->setEnabled(navegando && temLinha);
    btnExcluir->setEnabled(navegando && temLinha);
    btnImprimir->setEnabled(navegando && temLinha);
    btnEmail->setEnabled(navegando && temLinha);
    btnGravar->setEnabled(!navegando);
    btnGerarNumero->setEnabled(!navegando && m_estado != Estado::Situacao);
    // False in the status-only state too: there the status combo and Gravar are enabled and the
    // other fields stay locked.
    const bool edita = m_estado == Estado::Inserindo || m_estado == Estado::Editando;
    const QString fundo = edita ? QStringLiteral("background: white") : QStringLiteral("background: #F5F5F5");
    QList<QWidget *> campos{edtNumReceita, edtDtReceita,     edtVencimento, edtPrevEntrega,
                            edtEntrega,    edtReagendamento, edtDesconto,   dblMedico,
                            dblVendedor,   dblParcela,       mmObs,         btnCadastrarMedico};
    for (auto &[coluna, e] : edtOlhos)
        campos << e;
    for (Seletor &s : seletores) {
        campos << s.valor << s.pesquisa;
        s.texto->setReadOnly(!edita);
        s.texto->setEnabled(edita);
    }
    for (QWidget *w : campos) {
        w->setEnabled(edita);
        w->setStyleSheet(fundo);
    }
    edtInclusao->setEnabled(edita);
    // The price table also depends on the setting read in MostraAba, so it can be disabled during
    // a normal edit.
    dblTabelaPreco->setEnabled(edita && bUsarTabelaPreco);
    dblSituacao->setEnabled(edita || m_estado == Estado::Situacao);
    mmObs->setReadOnly(!edita);
}

void TframeReceitas::btnInserirClick()
{
    // A prescription is stored under the client's id, which a client not yet saved does not have.
    if (idCliente == 0) {
        shared::MostraMensagem(
            QStringLiteral("Para incluir receita, você deve salvar o cadastro do cliente."),
            MessageKind::Information);
        return;
    }
    // The date comes from the database server, so a wrong clock on the workstation does not reach
    // the prescription.
    const QDate hoje = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('D')).date();
    m_atual = NovaReceita(idCliente, hoje, idTabCliente, idTabCategoria);
    // The starting point for TabelaPrecoExit, which prices the products again only when the table
    // differs from this one.
    m_tabelaAntes = m_atual.idTabPreco;
    paraTela();
    for (Seletor &s : seletores)
        s.texto->clear();
    preencheTabelas();
    // The fields and the price table combo are filled before the state changes. From here on
    // AtualizaTotaisReceita reads the screen into m_atual, and stale widgets would overwrite the
    // new record.
    m_estado = Estado::Inserindo;
    ajustaEstado();
    AtualizaTotaisReceita();
    edtNumReceita->setFocus();
}

void TframeReceitas::btnEditarClick()
{
    const int linha = grdReceitas->currentRow();
    // Checked here as well as through the button, because a double click in the grid also leads to
    // this method.
    if (Editando() || linha < 0 || linha >= int(m_receitas.size()))
        return;
    // A copy is edited, so the list keeps the stored values until recarrega reads them again.
    m_atual = m_receitas[size_t(linha)];
    m_tabelaAntes = m_atual.idTabPreco;
    // "S" marks a prescription already linked to another document. After a confirmation the status
    // alone can be changed; any other answer leaves the tab browsing.
    if (m_atual.importado == QLatin1String("S")) {
        if (shared::CaixaMensagem(
                QStringLiteral("Atenção!\r\nDocumento já vinculado.\r\nDeseja realmente mudar a "
                               "Situação do mesmo?"),
                QStringLiteral("Atenção"),
                platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return;
        m_estado = Estado::Situacao;
        ajustaEstado();
        dblSituacao->setFocus();
        return;
    }
    m_estado = Estado::Editando;
    ajustaEstado();
    // A table no longer active brings up a warning but does not stop the edit. The loop looks for
    // the exact table, as the list may hold others.
    if (bUsarTabelaPreco && m_atual.idTabPreco > 0) {
        const auto lista = shared::CarregaListaTabelaPreco(
            m_conexao, shared::SQL_Buscar_Tabela_Preco(QString(), m_atual.idTabPreco, false, false));
        for (const auto &t : lista)
            if (t.ID_TAB_PRECO == m_atual.idTabPreco && t.STATUS != QLatin1String("A"))
                shared::TPesqTabelaPrecos::Msg_TabelaInativa();
    }
    edtNumReceita->setFocus();
}

// The changes are dropped by reading the list again. The prescription being edited is selected
// once more, or the first row if its id is not in the list.
void TframeReceitas::CancelaEdicao()
{
    m_estado = Estado::Navegando;
    recarrega(m_atual.idOticaReceita);
}

void TframeReceitas::btnGerarNumeroClick()
{
    if (!edtNumReceita->text().trimmed().isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("Para gerar o número da receita automaticamente, o campo deve estar em "
                           "branco!"),
            MessageKind::Information);
        return;
    }
    // Only the field is filled; m_atual gets the number at the next daTela. The callback is there
    // for asking the user which number to start from.
    edtNumReceita->setText(GeraNumeroReceita(m_conexao, perguntaNumeroInicial));
    edtDtReceita->setFocus();
}

// First step of a save. With no edit open it returns true, so the customer's own save can go
// ahead; false means a message was shown and nothing should be written.
bool TframeReceitas::ChecaParaGravarComCliente()
{
    if (!Editando())
        return true;
    daTela();
    for (int i = 0; i < 3; ++i) {
        const QString texto = seletores[size_t(i)].texto->text();
        if (texto.isEmpty())
            continue;
        // Covers a description that was typed but not picked from the results. When no product
        // matches the text, the id already in the record stays.
        if (const int id = IdentificadorPorDescricao(m_conexao, texto); id > 0)
            (i == 0 ? m_atual.idLente : i == 1 ? m_atual.idLente2 : m_atual.idArmacao) = id;
    }
    // Comes after the ids are filled in, so the validation sees the products as they would be
    // stored.
    const TFalhaReceita falha = ValidaReceita(m_atual);
    if (falha) {
        shared::MostraMensagem(falha.mensagem, MessageKind::Information);
        if (auto *w = findChild<QWidget *>(falha.controle))
            w->setFocus();
        return false;
    }
    return true;
}

// Writes inside the customer's transaction. The client id comes as an argument because a new
// customer receives one only during that same save. The state does not change here; the edit stays
// open until AposGravarCliente is called.
void TframeReceitas::GravaNaTransacao(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                                      int cliente)
{
    if (!Editando())
        return;
    m_atual.idCliente = cliente;
    m_atual.idOticaReceita = GravaReceitaTransacao(conexao, transacao, m_atual);
}

// Last step of the joint save: ends the edit and selects the prescription by the id that
// GravaNaTransacao stored in m_atual.
void TframeReceitas::AposGravarCliente()
{
    if (!Editando())
        return;
    m_estado = Estado::Navegando;
    recarrega(m_atual.idOticaReceita);
}

// Saves the prescription on its own, for a client that already exists. False means that no edit
// was open or that the validation failed, and in the latter case the edit goes on.
bool TframeReceitas::GravaReceita(bool mostraMensagem)
{
    if (!Editando() || !ChecaParaGravarComCliente())
        return false;
    m_atual.idCliente = idCliente;
    // The id returned is kept so that recarrega can find the row again, a newly inserted one
    // included.
    m_atual.idOticaReceita = GravaReceitaSozinha(m_conexao, m_atual);
    AtualizaTotaisReceita();
    if (mostraMensagem)
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    m_estado = Estado::Navegando;
    recarrega(m_atual.idOticaReceita);
    return true;
}

void TframeReceitas::btnExcluirClick()
{
    const int linha = grdReceitas->currentRow();
    if (linha < 0 || linha >= int(m_receitas.size()))
        return;
    // The supervisor's password request is handed over as a callback, leaving it to ExcluiReceita
    // to decide when to ask. The list is read again afterwards in any case.
    ExcluiReceita(m_conexao, m_receitas[size_t(linha)], senhaSupervisor);
    m_estado = Estado::Navegando;
    recarrega();
}

void TframeReceitas::AtualizaTotaisReceita()
{
    // During an edit the totals must reflect what has just been typed, so the screen is read
    // first; while browsing this changes nothing.
    daTela();
    lblSubtotal->setText(TextoSubtotal(m_atual));
    lblTotal->setText(TextoTotal(m_atual));
}

void TframeReceitas::DescontoExit()
{
    // A leading minus means a percentage: "-10" is passed with the product values to
    // DescontoPercentual, and the amount it returns replaces the text. Anything else is taken as
    // an amount in money.
    if (edtDesconto->text().trimmed().startsWith(QLatin1Char('-'))) {
        // Brings the lens and frame values up to date for the calculation. It also puts the typed
        // negative number in the discount, which the final AtualizaTotaisReceita overwrites with
        // the amount.
        daTela();
        edtDesconto->setText(textoValor(
            DescontoPercentual(valorTexto(edtDesconto->text()), m_atual.vlrLente, m_atual.vlrArmacao)));
    }
    AtualizaTotaisReceita();
}

void TframeReceitas::ProcuraProduto(int i)
{
    Seletor &s = seletores[size_t(i)];
    if (!Editando() || s.texto->text().isEmpty())
        return;
    // The results stay in the picker in the same order as the list's rows, so a row number is also
    // the index that EscolheProduto uses.
    s.resultados = PesquisaProdutosReceita(m_conexao, s.texto->text(), modoPesquisa);
    s.lista->clear();
    for (const TProdutoReceita &p : s.resultados)
        s.lista->addItem(p.descricao);
    s.lista->show();
    // When the text already identifies the first result, that product is taken at once with the
    // price table applied, and the focus moves on. Otherwise the list stays open for a choice.
    if (!s.resultados.empty() && TextoEscolheProduto(s.texto->text(), s.resultados.front())) {
        EscolheProduto(i, 0, true);
        avancaDoSeletor(i);
        return;
    }
    s.lista->setFocus();
    if (!s.resultados.empty())
        s.lista->setCurrentRow(0);
}

void TframeReceitas::EscolheProduto(int i, int linha, bool aplicaTabela)
{
    Seletor &s = seletores[size_t(i)];
    // Also covers currentRow being -1, when nothing in the list is selected.
    if (linha < 0 || linha >= int(s.resultados.size()))
        return;
    const TProdutoReceita p = s.resultados[size_t(linha)];
    s.texto->setText(p.descricao);
    Currency valor = p.prcVenda;
    // Reads the price table now chosen into m_atual before it is used for the price.
    daTela();
    if (aplicaTabela && bUsarTabelaPreco && m_atual.idTabPreco > 0)
        valor = AplicaTabelaPrecoReceita(m_conexao, p.idIdentificador, m_atual.idTabPreco, valor);
    // The new price has to be in its field before the totals are updated, because they are
    // computed from what daTela reads there.
    s.valor->setText(textoValor(valor));
    (i == 0 ? m_atual.idLente : i == 1 ? m_atual.idLente2 : m_atual.idArmacao) = p.idIdentificador;
    s.lista->hide();
    AtualizaTotaisReceita();
}

void TframeReceitas::avancaDoSeletor(int i)
{
    // The product taken, the focus goes on to the picker's value.
    seletores[size_t(i)].valor->setFocus();
}

// Reached by a choice in the combo and by the Delete key. When the table really changed, each
// filled picker is searched again so that its price follows the new table; a text that does not
// identify the first result leaves its list open to choose from.
void TframeReceitas::TabelaPrecoExit()
{
    daTela();
    if (!bUsarTabelaPreco || !dblTabelaPreco->isEnabled() || m_atual.idTabPreco == m_tabelaAntes)
        return;
    // Stored before the searches, so choosing the same table again does not repeat them.
    m_tabelaAntes = m_atual.idTabPreco;
    for (int i = 0; i < 3; ++i)
        if (!seletores[size_t(i)].texto->text().isEmpty())
            ProcuraProduto(i);
}

bool TframeReceitas::eventFilter(QObject *objeto, QEvent *evento)
{
    // Moving in a picker's results shows the current one's description in its box.
    if (evento->type() == QEvent::KeyRelease)
        for (Seletor &s : seletores)
            if (objeto == s.lista && s.lista->currentItem())
                s.texto->setText(s.lista->currentItem()->text());
    // Past this point the event is a key press, which is what makes the cast below valid.
    // Returning true consumes the key; the last line lets it through to the widget.
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // Delete empties the price table chosen (a change, as choosing the empty row); Insert in the doctors
    // registers a new doctor.
    if (objeto == dblTabelaPreco && tecla->key() == Qt::Key_Delete) {
        // Changing the index in code does not emit activated, so TabelaPrecoExit has to be called
        // by hand.
        dblTabelaPreco->setCurrentIndex(qMax(0, dblTabelaPreco->findData(0)));
        TabelaPrecoExit();
        return true;
    }
    if (objeto == dblMedico && tecla->key() == Qt::Key_Insert) {
        // click() has no effect on a disabled button, so the shortcut follows the same edit state
        // as the mouse.
        btnCadastrarMedico->click();
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        Seletor &s = seletores[size_t(i)];
        if (objeto == s.texto) {
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                ProcuraProduto(i);
                return true;
            }
            // Down enters the results only while they are on screen; otherwise the key is left to
            // the box.
            if (tecla->key() == Qt::Key_Down && s.lista->isVisible()) {
                s.lista->setFocus();
                return true;
            }
        } else if (objeto == s.lista) {
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                // Enter takes the current result with the price table applied, like a double
                // click, and goes on to the value.
                EscolheProduto(i, s.lista->currentRow(), true);
                avancaDoSeletor(i);
                return true;
            }
            if (tecla->key() == Qt::Key_Escape) {
                s.lista->hide();
                s.texto->setFocus();
                return true;
            }
            // Delete and any combination with Ctrl are swallowed inside the result list.
            if (tecla->key() == Qt::Key_Delete || tecla->modifiers().testFlag(Qt::ControlModifier))
                return true;
        }
    }
    for (auto &[coluna, edit] : edtOlhos) {
        // Keys that produce no text, such as the arrows, skip the check and keep working.
        if (objeto != edit || tecla->text().isEmpty())
            continue;
        const QChar c = tecla->key() == Qt::Key_Backspace ? QChar(8) : tecla->text().at(0);
        const QString texto = edit->text();
        // The check gets the text on either side of what the key would replace. With "-1,25" and
        // the "25" selected, inicio is 3 and fim is 5, so typing 5 is judged between "-1," and an
        // empty text. Without a selection both are the cursor position.
        const int inicio = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int fim = edit->hasSelectedText() ? inicio + int(edit->selectedText().size()) : inicio;
        // Backspace is let through without a check; any other character is dropped when
        // TeclaOlhoAceita refuses it for this kind of measure.
        if (c != QChar(8) && !TeclaOlhoAceita(TipoDoOlho(coluna), texto.left(inicio), c, texto.mid(fim)))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace tavil::backoffice
