// The product form's tabs of batches and serials: the controls show the current
// identifier's rows and the buttons run the widget-free rules on the record.
#include "backoffice/registrations/products/ui/product_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_lists.h"
#include "backoffice/registrations/products/product_photos.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"
#include "backoffice/registrations/products/ui/product_interaction.h"
#include "backoffice/registrations/products/ui/product_packages_tab.h"
#include "backoffice/registrations/products/ui/product_photos_tab.h"
#include "backoffice/registrations/products/ui/product_search_frame.h"
#include "backoffice/registrations/products/ui/product_side_dialogs.h"
#include "backoffice/registrations/products/ui/product_similar_tab.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using campos_produto::Botao;
using campos_produto::Grade;
using campos_produto::IndiceVisivel;
using campos_produto::Pagina;

namespace {

void Mostra(const std::optional<FalhaProduto> &f)
{
    if (f && !f->mensagem.isEmpty())
        shared::MostraMensagem(f->mensagem, f->tipo);
}

} // namespace

void TFormCadEstoque::montaAbasComplementares()
{
    gridLotes = Grade("gridLotes", {QStringLiteral("Número Lote"), QStringLiteral("Data de Fabricação"),
                                    QStringLiteral("Data de validade"), QStringLiteral("Quantidade")});
    PageControlEstoque->addTab(
        Pagina(gridLotes, {{Botao("BitBtnIncluiLote", QStringLiteral("Incluir")), [this] { btnIncluiLoteClick(); }},
                           {Botao("BitBtnAlterarLote", QStringLiteral("Alterar")), [this] { btnAlterarLoteClick(); }},
                           {Botao("BitBtnExcluirLote", QStringLiteral("Excluir")), [this] { btnExcluirLoteClick(); }}}),
        QStringLiteral("Lotes"));
    {
        auto *v = qobject_cast<QVBoxLayout *>(gridLotes->parentWidget()->layout());
        auto *busca = new QHBoxLayout;
        EditBuscaLote = new QLineEdit;
        EditBuscaLote->setObjectName(QStringLiteral("EditBuscaLote"));
        auto *SpeedButtonBuscaLote = Botao("SpeedButtonBuscaLote", QStringLiteral("Pesquisar"));
        busca->addWidget(new QLabel(QStringLiteral("Pesquisar nº lote:")));
        busca->addWidget(EditBuscaLote, 1);
        busca->addWidget(SpeedButtonBuscaLote);
        v->insertLayout(0, busca);
        connect(EditBuscaLote, &QLineEdit::returnPressed, this, [this] { SpeedButtonBuscaLoteClick(); });
        connect(SpeedButtonBuscaLote, &QPushButton::clicked, this, [this] { SpeedButtonBuscaLoteClick(); });
        auto *baixa = new QFormLayout;
        DBCheckBox1 = new QCheckBox(QStringLiteral("Utiliza Lote na Entrada/Saída"));
        DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
        auto combo = [](const char *nome) {
            auto *c = new QComboBox;
            c->setObjectName(QLatin1String(nome));
            c->addItems({QStringLiteral("Automática"), QStringLiteral("Manual")});
            c->setEnabled(false);
            return c;
        };
        ComboBoxBaixaLotePDV = combo("ComboBoxBaixaLotePDV");
        ComboBoxBaixaLoteNFE = combo("ComboBoxBaixaLoteNFE");
        baixa->addRow(DBCheckBox1);
        baixa->addRow(QStringLiteral("Tipo de baixa Frente de Caixa:"), ComboBoxBaixaLotePDV);
        baixa->addRow(QStringLiteral("Tipo de baixa Nota Fiscal:"), ComboBoxBaixaLoteNFE);
        v->addLayout(baixa);
        connect(DBCheckBox1, &QCheckBox::clicked, this, [this] { DBCheckBox1Click(); });
        connect(ComboBoxBaixaLotePDV, &QComboBox::activated, this, [this] { ComboBoxBaixaLoteChange(true); });
        connect(ComboBoxBaixaLoteNFE, &QComboBox::activated, this, [this] { ComboBoxBaixaLoteChange(false); });
    }
    gridSeriais = Grade("DBGridSerial", {QStringLiteral("Serial"), QStringLiteral("Venda"), QStringLiteral("Compra"),
                                         QStringLiteral("Cupom"), QStringLiteral("Composição"),
                                         QStringLiteral("Status")});
    PageControlEstoque->addTab(
        Pagina(gridSeriais,
               {{Botao("BitBtnIncluirSeriais", QStringLiteral("Incluir")), [this] { btnIncluirSerialClick(); }},
                {Botao("BitBtnAlterarSeriais", QStringLiteral("Alterar")), [this] { btnAlterarSerialClick(); }},
                {Botao("BitBtnExcluirSeriais", QStringLiteral("Excluir")), [this] { btnExcluirSerialClick(); }},
                {BitBtnimprimeSeriais = Botao("BitBtnimprimeSeriais", QStringLiteral("Imprimir")),
                 [this] { BitBtnimprimeSeriaisClick(); }}}),
        QStringLiteral("Seriais"));
    {
        auto *v = qobject_cast<QVBoxLayout *>(gridSeriais->parentWidget()->layout());
        auto *busca = new QHBoxLayout;
        edtBuscaSerial = new QLineEdit;
        edtBuscaSerial->setObjectName(QStringLiteral("edtBuscaSerial"));
        chbxCampoInteiro = new QCheckBox(QStringLiteral("Campo inteiro"));
        chbxCampoInteiro->setObjectName(QStringLiteral("chbxCampoInteiro"));
        auto *SpeedButtonProcuraSerial = Botao("SpeedButtonProcuraSerial", QStringLiteral("Pesquisar"));
        busca->addWidget(new QLabel(QStringLiteral("Pesquisar serial:")));
        busca->addWidget(edtBuscaSerial, 1);
        busca->addWidget(chbxCampoInteiro);
        busca->addWidget(SpeedButtonProcuraSerial);
        v->insertLayout(0, busca);
        connect(edtBuscaSerial, &QLineEdit::returnPressed, this, [this] { SpeedButtonProcuraSerialClick(); });
        connect(SpeedButtonProcuraSerial, &QPushButton::clicked, this, [this] { SpeedButtonProcuraSerialClick(); });
        // A new text starts a new search.
        connect(edtBuscaSerial, &QLineEdit::textEdited, this, [this] { m_consultaSerial = false; });
    }
    abaFotos = new TAbaFotosProduto(m_conexao, m_cadastro);
    PageControlEstoque->addTab(abaFotos, QStringLiteral("Fotos"));
    abaSimilares = new TAbaSimilaresProduto(m_conexao, m_cadastro);
    PageControlEstoque->addTab(abaSimilares, QStringLiteral("Produtos Similares"));
    TAbaEmbalagensProduto::Ligacoes ligacoes;
    ligacoes.leTela = [this] { leTela(); };
    abaEmbalagens = new TAbaEmbalagensProduto(m_conexao, m_cadastro, std::move(ligacoes));
    PageControlEstoque->addTab(abaEmbalagens, QStringLiteral("Embalagens"));
}

void TFormCadEstoque::mostraAbasComplementares()
{
    if (!gridLotes || m_cadastro.itens.empty())
        return;
    const TItemProduto &item = m_cadastro.atual();
    auto linhas = [](QTableWidget *g, const std::vector<QStringList> &valores) {
        g->setRowCount(int(valores.size()));
        for (int r = 0; r < int(valores.size()); ++r)
            for (int c = 0; c < int(valores[size_t(r)].size()); ++c)
                g->setItem(r, c, new QTableWidgetItem(valores[size_t(r)][c]));
    };
    std::vector<QStringList> lotes, seriais;
    for (const auto &l : item.lotes)
        if (l.estado != EstadoLinha::Excluida)
            lotes.push_back({l.numLote, l.dtFabricacao.toString(QStringLiteral("dd/MM/yyyy")),
                             l.dtValidade.toString(QStringLiteral("dd/MM/yyyy")),
                             l.qtdAtual.toPlainString()});
    for (const auto &s : item.seriais)
        if (s.estado != EstadoLinha::Excluida)
            seriais.push_back(
                {s.numSerial, s.nfVenda, s.nfCompra, s.coo, s.idCompProd, DescricaoStatusSerial(s.status)});
    abaEmbalagens->mostra();
    linhas(gridLotes, lotes);
    linhas(gridSeriais, seriais);
    abaSimilares->mostra();
    abaFotos->mostra();
    const int lotesAba = PageControlEstoque->indexOf(gridLotes->parentWidget());
    const int seriaisAba = PageControlEstoque->indexOf(gridSeriais->parentWidget());
    PageControlEstoque->setTabVisible(lotesAba, !m_cadastro.serial() && !m_cadastro.servicoSelecionado());
    PageControlEstoque->setTabVisible(seriaisAba, m_cadastro.serial());
    {
        const QSignalBlocker b1(DBCheckBox1), b2(ComboBoxBaixaLotePDV), b3(ComboBoxBaixaLoteNFE);
        DBCheckBox1->setChecked(item.controlaLoteVenda == QLatin1String("S"));
        ComboBoxBaixaLotePDV->setCurrentIndex(IndiceModoBaixaLote(item.baixaLotePdv));
        ComboBoxBaixaLoteNFE->setCurrentIndex(IndiceModoBaixaLote(item.baixaLoteNfv));
        DBCheckBox1->setEnabled(!m_somenteConsulta);
        ComboBoxBaixaLotePDV->setEnabled(DBCheckBox1->isChecked() && !m_somenteConsulta);
        ComboBoxBaixaLoteNFE->setEnabled(DBCheckBox1->isChecked() && !m_somenteConsulta);
    }
}

namespace {
// The numbers a batch or serial list shows (its first column), in the list's order.
QStringList NumerosListados(const QTableWidget *grade)
{
    QStringList numeros;
    for (int r = 0; r < grade->rowCount(); ++r)
        numeros << (grade->item(r, 0) ? grade->item(r, 0)->text() : QString());
    return numeros;
}
} // namespace

void TFormCadEstoque::SpeedButtonBuscaLoteClick()
{
    const QString texto = EditBuscaLote->text();
    if (texto.isEmpty()) {
        gridLotes->setFocus();
        return;
    }
    const int linha = BuscaLote(NumerosListados(gridLotes), texto);
    if (linha < 0) {
        shared::MostraMensagem(MensagemLoteNaoEncontrado(texto), platform::MessageKind::Information);
        EditBuscaLote->setFocus();
        return;
    }
    gridLotes->setCurrentCell(linha, 0);
    gridLotes->setFocus();
}

void TFormCadEstoque::SpeedButtonProcuraSerialClick()
{
    const QString texto = edtBuscaSerial->text();
    if (texto.isEmpty()) {
        gridSeriais->setFocus();
        return;
    }
    InteracaoFormularioProduto interacao;
    const int linha = ProcuraSerial(NumerosListados(gridSeriais), gridSeriais->currentRow(), texto, chbxCampoInteiro->isChecked(),
                                    m_consultaSerial, interacao);
    if (linha < 0) {
        edtBuscaSerial->setFocus();
        return;
    }
    gridSeriais->setCurrentCell(linha, 0);
    gridSeriais->setFocus();
}

void TFormCadEstoque::DBCheckBox1Click()
{
    if (m_cadastro.itens.empty())
        return;
    leTela();
    auto &item = m_cadastro.atual();
    const bool lote = DBCheckBox1->isChecked();
    item.controlaLoteVenda = lote ? QStringLiteral("S") : QStringLiteral("N");
    if (item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
    ComboBoxBaixaLotePDV->setEnabled(lote && !m_somenteConsulta);
    ComboBoxBaixaLoteNFE->setEnabled(lote && !m_somenteConsulta);
    // Batches and the serial/grid modes exclude each other.
    rgGradeSerie->setEnabled(!lote && !m_somenteConsulta && !m_cadastro.servicoSelecionado());
}

void TFormCadEstoque::ComboBoxBaixaLoteChange(bool pdv)
{
    if (m_cadastro.itens.empty())
        return;
    auto &item = m_cadastro.atual();
    QComboBox *combo = pdv ? ComboBoxBaixaLotePDV : ComboBoxBaixaLoteNFE;
    (pdv ? item.baixaLotePdv : item.baixaLoteNfv) = ModoBaixaLote(combo->currentText());
    if (item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
}

void TFormCadEstoque::BitBtnimprimeSeriaisClick()
{
    if (m_cadastro.itens.empty() || gridSeriais->rowCount() == 0) {
        shared::MostraMensagem(QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."),
                               platform::MessageKind::Information);
        return;
    }
    TformRelEstoqueHistoricoSeriaisFast relatorio(this, &m_conexao);
    relatorio.iIDIdentificador = m_cadastro.atual().idIdentificador;
    relatorio.sDescricaoItem = m_cadastro.estoque.descricao;
    relatorio.exec();
}

void TFormCadEstoque::btnExcluirLoteClick()
{
    const int i = IndiceVisivel(m_cadastro.atual().lotes, gridLotes->currentRow());
    if (i < 0)
        return;
    InteracaoFormularioProduto interacao;
    Mostra(ExcluiLote(m_conexao, m_cadastro.atual(), i, interacao));
    mostraAbasComplementares();
}

void TFormCadEstoque::btnExcluirSerialClick()
{
    const int i = IndiceVisivel(m_cadastro.atual().seriais, gridSeriais->currentRow());
    if (i < 0)
        return;
    InteracaoFormularioProduto interacao;
    Mostra(ExcluiSerial(m_cadastro.atual(), i, interacao));
    mostraCadastro();
}

namespace {

// The batch dialog of "Incluir"/"Alterar": number, manufacturing and expiry dates (dd/mm/yyyy, empty for
// none) and quantity. False when cancelled.
bool EditaLote(QWidget *pai, TLoteProduto &lote)
{
    QDialog d(pai);
    d.setObjectName(QStringLiteral("DialogoLote"));
    d.setWindowTitle(QStringLiteral("Lote"));
    auto *f = new QFormLayout(&d);
    auto *numero = new QLineEdit(lote.numLote, &d);
    numero->setObjectName(QStringLiteral("edtNumLote"));
    auto data = [&](const char *nome, const QDate &valor) {
        auto *e = new QLineEdit(valor.isValid() ? valor.toString(QStringLiteral("dd/MM/yyyy")) : QString(), &d);
        e->setObjectName(QLatin1String(nome));
        e->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
        return e;
    };
    auto *fabricacao = data("edtDtFabricacao", lote.dtFabricacao);
    auto *validade = data("edtDtValidade", lote.dtValidade);
    auto *qtd = new QLineEdit(TextoNumeroMensagem(lote.qtdAtual), &d);
    qtd->setObjectName(QStringLiteral("edtQtdLote"));
    f->addRow(QStringLiteral("Número Lote:"), numero);
    f->addRow(QStringLiteral("Data de Fabricação:"), fabricacao);
    f->addRow(QStringLiteral("Data de validade:"), validade);
    f->addRow(QStringLiteral("Quantidade atual:"), qtd);
    auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(b);
    if (d.exec() != QDialog::Accepted)
        return false;
    lote.numLote = numero->text();
    lote.dtFabricacao = QDate::fromString(fabricacao->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    lote.dtValidade = QDate::fromString(validade->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    QString t = qtd->text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    Currency v;
    lote.qtdAtual = Currency::tryParse(t, &v) ? v : Currency(0);
    return true;
}

} // namespace

void TFormCadEstoque::btnIncluiLoteClick(const std::optional<TLoteProduto> &dados)
{
    if (m_cadastro.itens.empty())
        return;
    TLoteProduto lote = dados.value_or(TLoteProduto{});
    while (dados || EditaLote(this, lote)) {
        const auto f = GravaLoteNaLista(m_cadastro.atual(), -1, lote);
        Mostra(f);
        if (!f || dados || f->mensagem.isEmpty())
            break;
    }
    mostraAbasComplementares();
}

void TFormCadEstoque::btnAlterarLoteClick(const std::optional<TLoteProduto> &dados)
{
    if (m_cadastro.itens.empty())
        return;
    const int i = IndiceVisivel(m_cadastro.atual().lotes, gridLotes->currentRow());
    if (i < 0)
        return;
    TLoteProduto lote = dados.value_or(m_cadastro.atual().lotes[size_t(i)]);
    while (dados || EditaLote(this, lote)) {
        const auto f = GravaLoteNaLista(m_cadastro.atual(), i, lote);
        Mostra(f);
        if (!f || dados || f->mensagem.isEmpty())
            break;
    }
    mostraAbasComplementares();
}

void TFormCadEstoque::btnIncluirSerialClick(const std::optional<QString> &numero)
{
    if (m_cadastro.itens.empty())
        return;
    leTela();
    auto &item = m_cadastro.atual();
    // With a fiscal printer serials come in by purchase invoice, except on a product registered today
    // without movements.
    bool permitido = true;
    if (shared::ExisteImpressoraFiscalAtiva())
        permitido = (m_cadastro.novo() ||
                     m_cadastro.estoque.dtCadastro == shared::LeDataHoraServidor(&m_conexao, QChar('D')).date()) &&
                    (item.idIdentificador <= 0 || !shared::ProdutoTemMovimentos(item.idIdentificador));
    QString texto;
    if (numero) {
        texto = *numero;
    } else if (permitido) {
        bool ok = false;
        texto = QInputDialog::getText(this, QStringLiteral("Seriais"), QStringLiteral("Serial:"),
                                      QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return;
    }
    Mostra(IncluiSerial(item, texto, permitido));
    mostraCadastro();
}

void TFormCadEstoque::btnAlterarSerialClick(const std::optional<QString> &numero)
{
    if (m_cadastro.itens.empty())
        return;
    auto &item = m_cadastro.atual();
    const int i = IndiceVisivel(item.seriais, gridSeriais->currentRow());
    if (i < 0 || !SerialEditavel(item.seriais[size_t(i)]))
        return;
    QString texto;
    if (numero) {
        texto = *numero;
    } else {
        bool ok = false;
        texto = QInputDialog::getText(this, QStringLiteral("Seriais"), QStringLiteral("Serial:"),
                                      QLineEdit::Normal, item.seriais[size_t(i)].numSerial, &ok);
        if (!ok)
            return;
    }
    Mostra(AlteraSerial(item, i, texto));
    mostraAbasComplementares();
}

} // namespace tavil::backoffice
