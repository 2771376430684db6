// The print run of the roll-label form: the checks on the interface thread, then the file written and
// sent off it with the options read when the run started.
#include "backoffice/labels/ui/roll_label_form.h"

#include <atomic>
#include <chrono>

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>

#include "backoffice/labels/epl2/epl2_engine.h"
#include "backoffice/labels/epl2/epl2_output.h"
#include "platform/core/sleeper.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::backoffice::labels {

// Copies ticks and texts by value, which lets the worker thread use them without touching a
// widget. The texts are passed on as typed, unconverted.
TOpcoesImpressao TFormEtiquetasBobina::opcoesAtuais() const
{
    TOpcoesImpressao o;
    o.preco = cckPreco->isChecked();
    o.promocional = chbxPrecoPromo->isChecked();
    o.prazo = CheckBoxPrazo->isChecked();
    o.referencia = cckReferencia->isChecked();
    o.refBarras = chbxRef_barras->isChecked();
    o.descricaoMaior = chbxTamanhoDescricao->isChecked();
    o.presente = chbxPresente->isChecked();
    o.parcelas = EditParcelas->text();
    o.juro = EditJuro->text();
    o.margem = EditMargem->text();
    o.recuoSuperior = edtRecuoSup->text();
    return o;
}

// False (after its message) when "Preço Promocional" is ticked and a product of the list has none.
bool TFormEtiquetasBobina::validaPrecoPromocional()
{
    if (!chbxPrecoPromo->isChecked())
        return true;
    // The whole stock list is checked, including products before the record at which the run will
    // start.
    if (RadioButtonEmEstoque->isChecked()) {
        if (!ProdutoForaDaPromocao(m_estoque))
            return true;
        // Either answer stops the print. Yes merely opens the help article first, when one is
        // configured.
        if (shared::CaixaMensagem(MensagemForaPromocaoEstoque(), QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
            const QString artigo = shared::LeConfiguracaoInstalacao(
                QStringLiteral("ESTOQUE"), QStringLiteral("ARTIGO_ETIQUETA_PROMOCIONAL"));
            if (!artigo.isEmpty())
                shared::AbreNavegador(artigo);
        }
        return false;
    }
    if (RadioRelacionarProdutos->isChecked() && ProdutoForaDaPromocao(m_relacionar)) {
        shared::MostraMensagem(MensagemForaPromocaoRelacionar(), platform::MessageKind::Information);
        return false;
    }
    return true;
}

// Runs the checks in order and returns at the first that fails; up to that point no button is
// disabled, no options are saved and no file is written. After them it saves the options, copies
// the products and starts the worker, whose end leads to terminaImpressao.
void TFormEtiquetasBobina::btnImprimirClick(const QString &modelo)
{
    if (m_imprimindo)
        return;
    // Registered ahead of the checks, so an attempt the user cancels is registered too.
    shared::RegistraUsoRecurso(3, shared::trec111_Etiqueta_Bobina, 1);
    if (!validaPrecoPromocional())
        return;
    if (shared::CaixaMensagem(
            QStringLiteral("Verifique se sua impressora está pronta.\rClique OK para continuar."),
            QStringLiteral("Etiquetas"),
            platform::MbOkCancel | platform::MbIconInformation) != platform::AnswerOk)
        return;
    const QString layoutId = layoutSelecionado();
    if (layoutId.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Selecione o modelo de etiqueta!"),
                               platform::MessageKind::Information);
        return;
    }
    // The layout pointer points into this table, so the table must outlive each use of it,
    // including those on the worker thread.
    std::shared_ptr<const TTabelaModelo> tabela;
    const TLayoutEtiqueta *layout = nullptr;
    try {
        tabela = TabelaModelo(modelo);
        layout = tabela ? tabela->layout(layoutId) : nullptr;
    } catch (const EEtiqueta &e) {
        shared::MostraMensagem(e.mensagem, platform::MessageKind::Error);
        return;
    }
    if (!layout) {
        // a layout this printer does not offer is no choice: nothing is written or sent
        shared::MostraMensagem(QStringLiteral("Selecione o modelo de etiqueta!"),
                               platform::MessageKind::Information);
        return;
    }
    // The options and the products as they stand now; the run reads nothing else from the form.
    const TOpcoesImpressao opcoes = opcoesAtuais();
    const TFonteProdutos fonte = fonteSelecionada();
    try {
        ConfereOpcoesLayout(*layout, opcoes);
    } catch (const EEtiqueta &e) {
        shared::MostraMensagem(e.mensagem, platform::MessageKind::Warning);
        return;
    }
    // The buttons stay off until terminaImpressao turns them on again after a failure; a
    // successful run closes the form instead.
    habilitaBotoesModelo(false);
    pGrava_Config();
    std::vector<TProdutoEtiqueta> produtos;
    std::size_t primeiro = 0;
    const bool qtdEstoque = RadioButtonQtdEmEstoque->isChecked();
    // Builds the run's own list in source order, with a label quantity worked out per product.
    // Later changes to the form's lists do not reach it.
    const auto copia = [&](const std::vector<TProdutoFonte> &fontes) {
        for (const TProdutoFonte &p : fontes)
            produtos.push_back(ProdutoEtiqueta(
                p, fonte, QuantidadeEtiquetasItem(fonte, qtdEstoque, SpinEdit1->value(), p.quantidade)));
    };
    if (fonte == TFonteProdutos::Estoque) {
        // The position is 0-based: with 10 products and record 3, the run starts at the fourth and
        // the bar's maximum is 7. A position past the end is cut to the list size, and zero or
        // less starts at the first product.
        copia(m_estoque);
        // the run starts at the browse's current record, the promotional check or not
        if (m_registroAtual > 0)
            primeiro = std::min<std::size_t>(std::size_t(m_registroAtual), produtos.size());
    } else {
        copia(fonte == TFonteProdutos::Relacionar ? m_relacionar : m_produtosNota);
    }
    // At least 1, because a progress bar whose minimum and maximum are both 0 shows a busy
    // animation instead of progress.
    Barra->setMaximum(std::max<int>(1, int(produtos.size() - primeiro)));
    Barra->setValue(0);
    PanelBarra->show();
    m_imprimindo = true;
    auto progresso = std::make_shared<std::atomic<int>>(0);
    // Written by the worker and read only after the thread has finished, so it needs no lock.
    // Shared ownership keeps it alive for both lambdas.
    auto resultado = std::make_shared<std::pair<bool, QString>>(false, QString());
    const QString pasta = pastaEtiquetas;
    const QString ini = arquivoIniLocal;
    // [=] captures only the names the body uses, so the mention of tabela at its end is what keeps
    // the table, and with it the layout, alive during the run.
    m_trabalho = QThread::create([=, this] {
        // Failures become a message in resultado, since an exception leaving the thread's function
        // would end the program.
        try {
            const QByteArray bytes = GeraArquivoEtiquetas(*layout, opcoes, fonte, produtos, primeiro, [&] {
                const int n = ++*progresso;
                // Widgets belong to the interface thread, so the new bar value is posted there
                // rather than set from the worker.
                QMetaObject::invokeMethod(
                    Barra, [this, n] { Barra->setValue(n); }, Qt::QueuedConnection);
            });
            GravaArquivoEtiquetas(pasta, layout->arquivo, bytes);
            // The pause falls between writing the file and sending it, and on this thread it does
            // not freeze the interface.
            platform::sleepFor(std::chrono::milliseconds(400));
            if (EnviaArquivoEtiquetas(bytes, ini, pasta, layout->arquivo))
                *resultado = {true, QString()};
            else
                *resultado = {false, kImpressoraNaoConfigurada};
        } catch (const EEtiqueta &e) {
            *resultado = {false, e.mensagem};
        } catch (const std::exception &e) {
            *resultado = {false, QString::fromStdString(e.what())};
        }
        (void)tabela; // the table lives as long as the run
    });
    // With the form as context the lambda runs on the interface thread, where terminaImpressao may
    // touch widgets and open messages. Connected before start() so that the end of a very short
    // run is not missed.
    connect(m_trabalho, &QThread::finished, this, [this, resultado] {
        m_trabalho->deleteLater();
        m_trabalho = nullptr;
        terminaImpressao(resultado->first, resultado->second);
    });
    m_trabalho->start();
}

// A failure shows its message and leaves the form open for another try. Success clears the model
// markers and the instalment tick, then closes the form; the stored options keep that tick, as
// they were saved before the run.
void TFormEtiquetasBobina::terminaImpressao(bool ok, const QString &mensagem)
{
    m_imprimindo = false;
    PanelBarra->hide();
    if (!ok) {
        shared::MostraMensagem(mensagem, platform::MessageKind::Information);
        habilitaBotoesModelo(true);
        return;
    }
    rdbargox->setChecked(false);
    rdbzebra->setChecked(false);
    CheckBoxPrazo->setChecked(false);
    accept();
}

} // namespace tavil::backoffice::labels
