// The template page of the roll-label form: the report-engine models of "EtiquetasFR" listed by mode, their
// printing through the engine's preview, and copying, renaming and deleting the users' models.
#include "backoffice/labels/ui/roll_label_form.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_json.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/ui/label_model_prompt.h"

namespace tavil::backoffice::labels {

// Fills the existing tsFastReport page with the model list and its three buttons. Rows are filled
// later by CarregaModelosFast, in the order of m_modelosFast.
void TFormEtiquetasBobina::montaModelosFast()
{
    auto *l = new QVBoxLayout(tsFastReport);
    DBGrid1 = new QTableWidget(0, 1, tsFastReport);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Modelo")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addWidget(DBGrid1, 1);
    auto *botoes = new QHBoxLayout;
    // The button pointer is taken by reference, so the call both sets the form's member and adds
    // the button to the row; the order of the calls is the order on screen.
    const auto botao = [&](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, tsFastReport);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b);
    };
    botao(bExcluir, "bExcluir", QStringLiteral("Excluir"));
    botao(bCopiar, "bCopiar", QStringLiteral("Copiar"));
    bCopiar->setToolTip(QStringLiteral("Criar cópia para definir novo modelo"));
    botao(bRenomear, "bRenomear", QStringLiteral("Renomear"));
    botoes->addStretch();
    l->addLayout(botoes);
    connect(bExcluir, &QPushButton::clicked, this, &TFormEtiquetasBobina::bExcluirClick);
    connect(bCopiar, &QPushButton::clicked, this, &TFormEtiquetasBobina::bCopiarClick);
    connect(bRenomear, &QPushButton::clicked, this, &TFormEtiquetasBobina::bRenomearClick);
    // bImprimirFastClick does not test whether printing is allowed, so the double click has to
    // respect the button's state itself.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        if (bImprimirFast->isEnabled())
            bImprimirFastClick();
    });
    // Assigned without a test, unlike escolheLotes, so another prompt has to be set after this
    // method has run.
    perguntaNome = shared::PerguntaNomeModeloJanela;
}

// The row is an index into m_modelosFast, so grid and vector must be filled together. An empty
// string means no selection, and the four button handlers test for it.
QString TFormEtiquetasBobina::modeloFastSelecionado() const
{
    const int linha = DBGrid1->currentRow();
    return linha >= 0 && std::size_t(linha) < m_modelosFast.size() ? m_modelosFast[std::size_t(linha)].arquivo
                                                                   : QString();
}

// Rebuilds the list and chooses the current row. Without posicionar that is the first model; with
// it, the model whose file path is equal, or the last one if none matches. With five models, a
// match at index 2 selects 2 and no match selects 4.
void TFormEtiquetasBobina::CarregaModelosFast(const QString &posicionar)
{
    // the standard models are put in the folder at first use (never over an existing file)
    InstalaModelosPadraoEtiqueta(PastaModelosEtiquetaFR());
    // The qualifier is needed: the method has the same name as the free function and would hide
    // it.
    m_modelosFast = labels::CarregaModelosFast(m_modo == TModoEtiquetas::CustomizadaEnderecamento);
    DBGrid1->setUpdatesEnabled(false);
    DBGrid1->setRowCount(int(m_modelosFast.size()));
    int linha = m_modelosFast.empty() ? -1 : 0;
    for (std::size_t i = 0; i < m_modelosFast.size(); ++i) {
        const TModeloFast &m = m_modelosFast[i];
        auto *item = new QTableWidgetItem(m.nome);
        item->setForeground(Qt::black);
        // The text colour is fixed to black because the background is fixed too, grey or white,
        // and a light text from the user's theme could not be read on it.
        item->setBackground(m.padrao ? QColor(192, 192, 192) : QColor(Qt::white));
        item->setToolTip(m.arquivo);
        DBGrid1->setItem(int(i), 0, item);
    }
    if (!posicionar.isEmpty() && !m_modelosFast.empty()) {
        linha = int(m_modelosFast.size()) - 1;
        for (std::size_t i = 0; i < m_modelosFast.size(); ++i) {
            if (m_modelosFast[i].arquivo == posicionar) {
                linha = int(i);
                break;
            }
        }
    }
    if (linha >= 0)
        DBGrid1->setCurrentCell(linha, 0);
    DBGrid1->setUpdatesEnabled(true);
    // Two conditions have to hold: a source that can be printed and at least one model. The double
    // click in the grid depends on this state as well.
    bImprimirFast->setEnabled(m_fonteImprimivel && !m_modelosFast.empty());
}

// Gathers the state of the form for the free function of the same name. The structure holds
// pointers to the form's own vectors, so these must not change until that call returns.
std::shared_ptr<platform::report::TableReportData> TFormEtiquetasBobina::PreparaDadosEtiquetaFast() const
{
    TFonteEtiquetaFast f;
    f.fonte = fonteSelecionada();
    f.quantidadeEmEstoque = RadioButtonQtdEmEstoque->isChecked();
    f.umParaCada = SpinEdit1->value();
    f.lotes = &m_lotes;
    switch (f.fonte) {
    case TFonteProdutos::Estoque:
        f.produtos = &m_estoque;
        break;
    case TFonteProdutos::Relacionar:
        f.produtos = &m_relacionar;
        break;
    case TFonteProdutos::NotaCompra: {
        f.produtos = &m_produtosNota;
        const int linha = DBGridNota->currentRow();
        // Without a current invoice, idNfCompra and numeroNf keep the defaults of the structure.
        if (linha >= 0 && std::size_t(linha) < m_notas.size()) {
            f.idNfCompra = m_notas[std::size_t(linha)].idNfCompra;
            f.numeroNf = m_notas[std::size_t(linha)].nota;
        }
        break;
    }
    }
    return labels::PreparaDadosEtiquetaFast(f);
}

// Prints in fixed steps: data, model file, variables, preview. Each step that fails shows its
// message and ends the method, so the preview opens only on a report that has its data and a
// readable definition.
void TFormEtiquetasBobina::bImprimirFastClick()
{
    const QString arquivo = modeloFastSelecionado();
    if (arquivo.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Selecione o modelo de etiqueta!"),
                               platform::MessageKind::Information);
        return;
    }
    auto relatorio = std::make_unique<platform::report::Report>();
    try {
        if (m_modo == TModoEtiquetas::CustomizadaEnderecamento) {
            const TDadosEnderecamento dados = PreparaDadosEnderecamento(m_conexao, m_idNFe);
            // No volumes means no labels, so the user is told what to fill in instead of getting
            // an empty preview.
            if (dados.volumes->rowCount() == 0) {
                shared::MostraMensagem(
                    QStringLiteral("Para realizar esta impressão, é necessário preencher a "
                                   "quantidade de volumes na Nota Fiscal"),
                    platform::MessageKind::Information);
                return;
            }
            AplicaDadosEnderecamento(*relatorio, dados);
        } else {
            relatorio->setDataSet(QString::fromLatin1(kDadosEtiquetaFast), PreparaDadosEtiquetaFast());
        }
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        return;
    }
    try {
        platform::report::loadReport(*relatorio, arquivo);
    } catch (const platform::report::ReportError &e) {
        // a file that is no definition of ours (e.g. a template of another program) is refused
        shared::MostraMensagem(
            QStringLiteral("O modelo \"%1\" não pode ser impresso: o arquivo não é um modelo de "
                           "etiqueta válido.\r%2")
                .arg(QFileInfo(arquivo).fileName(), e.message()),
            platform::MessageKind::Warning);
        return;
    }
    AplicaVariaveisEtiquetaFast(*relatorio, SetFastReportVariables());
    // The form keeps the report, so it lives on after this method returns. The earlier report is
    // replaced here and not before, so a refused model leaves it in place.
    m_relatorio = std::move(relatorio);
    try {
        platform::report::showReportPreview(*m_relatorio, platform::report::ExportAll, this);
    } catch (const platform::report::ReportError &e) {
        shared::MostraMensagem(QStringLiteral("O modelo \"%1\" não pode ser impresso.\r%2")
                                   .arg(QFileInfo(arquivo).fileName(), e.message()),
                               platform::MessageKind::Warning);
    }
}

void TFormEtiquetasBobina::bExcluirClick()
{
    const QString arquivo = modeloFastSelecionado();
    if (arquivo.isEmpty())
        return;
    // Reloaded only after a deletion was reported; with no file to position on, the first model
    // becomes current.
    if (shared::ExcluiModeloEtiqueta(arquivo))
        CarregaModelosFast();
}

void TFormEtiquetasBobina::bCopiarClick()
{
    const QString arquivo = modeloFastSelecionado();
    if (arquivo.isEmpty())
        return;
    const QString novo = shared::DuplicaModeloEtiqueta(arquivo);
    // Both tests matter: an empty name means there is no copy, and a name without a file on disk
    // would not be found in the reloaded list.
    if (!novo.isEmpty() && QFileInfo::exists(novo))
        CarregaModelosFast(novo);
}

void TFormEtiquetasBobina::bRenomearClick()
{
    const QString arquivo = modeloFastSelecionado();
    if (arquivo.isEmpty())
        return;
    // an address model keeps the word its mode lists it by
    const QString prefixo =
        m_modo == TModoEtiquetas::CustomizadaEnderecamento ? QStringLiteral("ENDERECAMENTO_") : QString();
    // The prompt is passed in as a function, so the asking can be replaced without touching the
    // rename. An empty result leaves the list and its selection untouched.
    const QString novo = shared::RenomeiaModeloEtiqueta(arquivo, prefixo, perguntaNome);
    if (!novo.isEmpty())
        CarregaModelosFast(novo);
}

} // namespace tavil::backoffice::labels
