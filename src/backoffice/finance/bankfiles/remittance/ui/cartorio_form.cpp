/*
 * Runs the notary window: it lists the receivables waiting for the notary, generates their file,
 * lists the notary's results of a period and keeps the presenter settings. The constructor builds
 * three tabs and wires the buttons to the click methods; FormShow then fills the dates, the count
 * and the settings. The queries, the file and the saving are done by bankfiles functions over
 * m_conexao, and the code here moves their results into labels and grids. A generation leaves its
 * path in m_caminho, which the folder button reads. The account combo and m_contas share their
 * indexes, so carregaConfiguracoes fills both together.
 */
#include "backoffice/finance/bankfiles/remittance/ui/cartorio_form.h"
#include "backoffice/finance/bankfiles/remittance/ui/controles_remessa.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/process_helpers.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using namespace Qt::StringLiterals;
using platform::MessageKind;

namespace {

using remessa_ui::Controle;

QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = Controle<QPushButton>(nome, pai);
    b->setText(texto);
    return b;
}

// A read-only grid that selects whole rows. The number of titles fixes the number of columns, so
// the texts later given to poe must follow the same order and count.
QTableWidget *grade(const QString &nome, const QStringList &titulos, QWidget *pai)
{
    auto *g = Controle<QTableWidget>(nome, pai);
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Fills one row from column 0 on. The row must already exist, so callers set the row count first;
// the grid takes ownership of each new item and deletes the one it replaces.
void poe(QTableWidget *g, int linha, const QStringList &textos)
{
    for (int c = 0; c < textos.size(); ++c)
        g->setItem(linha, c, new QTableWidgetItem(textos[c]));
}

// An invalid (null) date becomes an empty cell.
QString textoData(const QDate &d)
{
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

} // namespace

TFormCartorioArquivos::TFormCartorioArquivos(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(shared::ConexaoOuPrincipal(conexao))
{
    setObjectName(u"FormCartorioArquivos"_s);
    setWindowTitle(u"Gerar arquivos para Cartório Expresso"_s);
    resize(1000, 560);
    // The settings tab has its own save button, btnSalvaConta, so the inherited one is hidden.
    btngravar->hide();
    auto *raiz = new QVBoxLayout(Conteudo());
    PageControl = Controle<QTabWidget>(u"PageControl"_s, Conteudo());
    raiz->addWidget(PageControl);

    auto *remessa = new QWidget(PageControl);
    auto *r = new QVBoxLayout(remessa);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Quantidade de Registros para o Cartório:"_s, remessa));
    labelQuantidadeCartorio = Controle<QLabel>(u"labelQuantidadeCartorio"_s, remessa);
    topo->addWidget(labelQuantidadeCartorio);
    topo->addStretch(1);
    btnListarBoletos = botao(u"btnListarBoletos"_s, u"Listar Boletos"_s, remessa);
    btnGerarArquivo = botao(u"btnGerarArquivo"_s, u"Gerar Arquivo"_s, remessa);
    btnAbrirLocalArquivo = botao(u"btnAbrirLocalArquivo"_s, u"Abrir local do arquivo"_s, remessa);
    // Stays disabled until a generation succeeds, since there is no path to open before that.
    btnAbrirLocalArquivo->setEnabled(false);
    topo->addWidget(btnListarBoletos);
    topo->addWidget(btnGerarArquivo);
    topo->addWidget(btnAbrirLocalArquivo);
    r->addLayout(topo);
    DBGridRemessa = grade(u"DBGridRemessa"_s,
                          {u"Nosso Número"_s, u"Documento"_s, u"Emissão"_s, u"Vencimento"_s, u"Valor"_s,
                           u"Cliente"_s, u"CNPJ_CPF"_s, u"Cidade"_s, u"UF"_s},
                          remessa);
    // Hidden until the first listing; btnGerarArquivoClick reads this visibility to decide whether
    // the list has to be refreshed.
    DBGridRemessa->hide();
    r->addWidget(DBGridRemessa, 1);
    auto *salvo = new QHBoxLayout;
    labelArquivoSalvo = Controle<QLabel>(u"labelArquivoSalvo"_s, remessa);
    labelArquivoSalvo->setText(u"Arquivo salvo em:"_s);
    labelCaminhoArquivo = Controle<QLabel>(u"labelCaminhoArquivo"_s, remessa);
    labelArquivoSalvo->hide();
    labelCaminhoArquivo->hide();
    salvo->addWidget(labelArquivoSalvo);
    salvo->addWidget(labelCaminhoArquivo, 1);
    r->addLayout(salvo);
    r->addStretch(0);
    PageControl->addTab(remessa, u"Remessa"_s);

    auto *retorno = new QWidget(PageControl);
    auto *rt = new QVBoxLayout(retorno);
    auto *datas = new QHBoxLayout;
    datas->addWidget(new QLabel(u"Data protocolação cartório:"_s, retorno));
    dtpInicial = remessa_ui::CampoData(u"dtpInicial"_s, retorno);
    dtpFinal = remessa_ui::CampoData(u"dtpFinal"_s, retorno);
    datas->addWidget(dtpInicial);
    datas->addWidget(new QLabel(u"até"_s, retorno));
    datas->addWidget(dtpFinal);
    btnListar = botao(u"btnListar"_s, u"Listar registros"_s, retorno);
    datas->addWidget(btnListar);
    datas->addStretch(1);
    rt->addLayout(datas);
    dbGridRetorno = grade(u"dbGridRetorno"_s,
                          {u"Nosso número"_s, u"Documento"_s, u"Cliente"_s, u"Número protocolo"_s,
                           u"Tipo ocorrência"_s, u"Desc. ocorrência"_s, u"Data protocolo"_s,
                           u"Data vencimento"_s, u"Valor"_s, u"Código irregularidade"_s},
                          retorno);
    rt->addWidget(dbGridRetorno, 1);
    PageControl->addTab(retorno, u"Retorno"_s);

    auto *config = new QWidget(PageControl);
    auto *f = new QFormLayout(config);
    cbConta = Controle<QComboBox>(u"cbConta"_s, config);
    edtAgencia = Controle<QLineEdit>(u"edtAgencia"_s, config);
    edtCedente = Controle<QLineEdit>(u"edtCedente"_s, config);
    edtAgencia->setReadOnly(true);
    edtCedente->setReadOnly(true);
    edtApresentante = Controle<QLineEdit>(u"edtApresentante"_s, config);
    edtApresentante->setMaxLength(3);
    // textEdited fires on the user's typing but not on setText, so the handler doesn't call
    // itself. setText moves the cursor to the end, hence the saved position: typing "b" inside
    // "AC" to get "AbC" leaves "ABC" with the cursor still after the B.
    connect(edtApresentante, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = edtApresentante->cursorPosition();
        edtApresentante->setText(t.toUpper());
        edtApresentante->setCursorPosition(pos);
    });
    btnSalvaConta = botao(u"btnSalvaConta"_s, u"Salvar Alterações"_s, config);
    f->addRow(u"Conta:"_s, cbConta);
    f->addRow(u"Agência:"_s, edtAgencia);
    f->addRow(u"Cedente:"_s, edtCedente);
    f->addRow(u"Cód. Apresentante:"_s, edtApresentante);
    f->addRow(QString(), btnSalvaConta);
    // Third tab, index 2: btnGerarArquivoClick jumps to it by that number, so a change in the tab
    // order must be made there too.
    PageControl->addTab(config, u"Configurações"_s);

    connect(btnListarBoletos, &QPushButton::clicked, this, [this] { btnListarBoletosClick(); });
    connect(btnGerarArquivo, &QPushButton::clicked, this, [this] { btnGerarArquivoClick(); });
    connect(btnAbrirLocalArquivo, &QPushButton::clicked, this, [this] { btnAbrirLocalArquivoClick(); });
    connect(btnListar, &QPushButton::clicked, this, [this] { btnListarClick(); });
    connect(btnSalvaConta, &QPushButton::clicked, this, [this] { btnSalvaContaClick(); });
    connect(cbConta, &QComboBox::currentIndexChanged, this, [this] { contaEscolhida(); });
}

// Each showing resets the result period to today and reads the count and the settings again, so
// unsaved edits in the settings tab are replaced.
void TFormCartorioArquivos::FormShow()
{
    TFPadraoFormGeral::FormShow();
    dtpInicial->setDate(QDate::currentDate());
    dtpFinal->setDate(QDate::currentDate());
    atualizaQuantidade();
    carregaConfiguracoes();
}

void TFormCartorioArquivos::atualizaQuantidade()
{
    labelQuantidadeCartorio->setText(QString::number(bankfiles::QuantidadePendentesCartorio(m_conexao)));
}

// Reloads the accounts and selects the saved one. m_contas is replaced before the combo is filled
// because contaEscolhida uses the combo's index to read it.
void TFormCartorioArquivos::carregaConfiguracoes()
{
    m_contas = bankfiles::ContasCartorio(m_conexao);
    const bankfiles::TConfigCartorio c = bankfiles::LeConfigCartorio(m_conexao);
    // Clearing the combo and adding its first item change the current index, which would run
    // contaEscolhida in the middle of the fill. The blocker lasts until the method ends, so
    // contaEscolhida is called by hand below.
    const QSignalBlocker bloqueio(cbConta);
    cbConta->clear();
    // With accounts 5, 8 and 9 and 8 saved, atual ends as 1. If the saved account is not in the
    // list it stays -1 and the combo shows no selection; with repeated ids the first one wins.
    int atual = -1;
    for (int i = 0; i < int(m_contas.size()); ++i) {
        cbConta->addItem(m_contas[i].Descricao, m_contas[i].IdConta);
        if (m_contas[i].IdConta == c.IdConta && atual < 0)
            atual = i;
    }
    cbConta->setCurrentIndex(atual);
    contaEscolhida();
    edtApresentante->setText(c.Apresentante);
}

// Shows the branch and assignor of the selected account; index -1, no selection, empties both
// fields.
void TFormCartorioArquivos::contaEscolhida()
{
    const int i = cbConta->currentIndex();
    edtAgencia->setText(i >= 0 ? m_contas[i].Agencia : QString());
    edtCedente->setText(i >= 0 ? m_contas[i].CodCedente : QString());
}

void TFormCartorioArquivos::btnListarBoletosClick()
{
    const auto linhas = bankfiles::PendentesCartorio(m_conexao);
    DBGridRemessa->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const auto &l = linhas[i];
        // Same order as the nine titles given to DBGridRemessa in the constructor.
        poe(DBGridRemessa, i,
            {l.NossoNum, l.Documento, textoData(l.Emissao), textoData(l.Vencimento),
             shared::FormataMoeda(false, l.Valor), l.Cliente, l.CnpjCpf, l.Cidade, l.Uf});
    }
    DBGridRemessa->show();
    // The count comes from its own query, so it is read again to keep the label in step with the
    // list just loaded.
    atualizaQuantidade();
}

// Generates the file and handles three outcomes: an exception, a result without a file, and
// success. The first two return early, so the path and labels of an earlier generation in this
// window stay as they were.
void TFormCartorioArquivos::btnGerarArquivoClick()
{
    bankfiles::TOpcoesCartorio o;
    o.PastaPrograma = shared::PastaSistema();
    // Passed on as it is, null included; tests set it to fix the date.
    o.DataServidor = DataServidor;
    bankfiles::TArquivoCartorio r;
    try {
        r = bankfiles::GeraArquivoCartorio(m_conexao, o);
    } catch (const std::exception &e) {
        shared::MostraMensagem(u"Não foi possível gerar o arquivo do cartório.\r"_s +
                                   QString::fromUtf8(e.what()),
                               MessageKind::Warning);
        return;
    }
    // Without a configured account the user is taken to the settings tab, with the branch and
    // assignor fields emptied.
    if (r.Resultado == bankfiles::TResultadoCartorio::SemConta) {
        shared::MostraMensagem(r.Mensagem, MessageKind::Information);
        edtAgencia->clear();
        edtCedente->clear();
        PageControl->setCurrentIndex(2);
        return;
    }
    if (r.Resultado != bankfiles::TResultadoCartorio::Gerado) {
        shared::MostraMensagem(r.Mensagem, MessageKind::Information);
        return;
    }
    m_caminho = r.Caminho;
    labelCaminhoArquivo->setText(r.Caminho);
    labelArquivoSalvo->show();
    labelCaminhoArquivo->show();
    btnAbrirLocalArquivo->setEnabled(true);
    // The pending list is queried again only if the user had already opened it; otherwise just the
    // count is updated. btnListarBoletosClick updates the count itself.
    if (DBGridRemessa->isVisible())
        btnListarBoletosClick();
    else
        atualizaQuantidade();
}

void TFormCartorioArquivos::btnAbrirLocalArquivoClick()
{
    // Opens the folder that holds the file, not the file: for "C:/x/y.txt" it passes "C:/x".
    if (!m_caminho.isEmpty())
        shared::lancadorDesktop().abreComAplicativo(QFileInfo(m_caminho).absolutePath());
}

void TFormCartorioArquivos::btnListarClick()
{
    const auto linhas = bankfiles::RetornoCartorio(m_conexao, dtpInicial->date(), dtpFinal->date());
    dbGridRetorno->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const auto &l = linhas[i];
        // Ten values, in the order of the titles of dbGridRetorno.
        poe(dbGridRetorno, i,
            {l.NossoNum, l.Documento, l.Cliente, l.NumeroProtocolo, l.TipoOcorrencia, l.DescricaoOcorrencia,
             textoData(l.DataProtocolo), textoData(l.Vencimento), shared::FormataMoeda(false, l.Valor),
             l.CodigoIrregularidade});
    }
}

void TFormCartorioArquivos::btnSalvaContaClick()
{
    // The combo's data is the account id, not its position; with no selection 0 is sent.
    const int conta = cbConta->currentIndex() >= 0 ? cbConta->currentData().toInt() : 0;
    bool gravou = false;
    try {
        gravou = bankfiles::GravaConfigCartorio(m_conexao, conta, edtApresentante->text());
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Warning);
    }
    if (gravou) {
        // Reads the settings back, so the fields show what the database now holds.
        carregaConfiguracoes();
        shared::MostraMensagem(u"Dados gravados com sucesso."_s, MessageKind::Information);
        return;
    }
    shared::MostraMensagem(u"Informe a conta e o código do apresentante!"_s, MessageKind::Information);
    shared::MostraMensagem(u"Não foi possível gravar os dados."_s, MessageKind::Warning);
}

// Registers the window by class name. The factory passes just the owner, so conexao stays null and
// the constructor takes the connection from ConexaoOuPrincipal.
void InstalaFormularioCartorio()
{
    shared::RegistraFormulario(u"TFormCartorioArquivos"_s,
                               [](QWidget *dono) -> QWidget * { return new TFormCartorioArquivos(dono); });
}

} // namespace tavil::backoffice
