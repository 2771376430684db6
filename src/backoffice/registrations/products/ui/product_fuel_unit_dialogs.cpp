/*
 * Builds the two modal dialogs that edit parts of a product record in memory: the fuel data and
 * the reference quantity with its unit. Both fill their widgets in the constructor, read the
 * numbers back through Valor on OK and pass them to a validator before anything is kept. A refusal
 * carries a message and the object name of the offending widget, which findChild uses to focus it,
 * so those names are part of the logic. The fuel dialog works on its own copy in `dados`, while
 * the unit dialog holds a reference to the caller's row, which has to outlive it.
 */
#include "backoffice/registrations/products/ui/product_fuel_unit_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/ui/ncm_nao_encontrado_dialog.h"
#include "platform/core/format.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/code_tables.h"
#include "shared/routines/text/price_texts.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// Four fixed decimals for every numeric field of the fuel dialog, so 2.5 is shown with the
// decimals 5000.
QString Texto4(Currency v)
{
    return platform::FormatFloat(QStringLiteral("##0.0000"), v);
}

// A value typed with a decimal comma (or point); an empty or unreadable text is 0.
Currency Valor(const QLineEdit *e)
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char(' '));
    // Points count as thousands separators only when a comma is present: "1.234,5" becomes
    // "1234.5", but "1.234" keeps its point and reads as 1.234.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    Currency v;
    // A failed parse gives 0 without any message, so the validators see a number in every case and
    // can't tell bad text from a typed zero.
    return Currency::tryParse(t, &v) ? v : Currency(0);
}

// The box belongs to the dialog `d`. Its signals are left unconnected here, because each dialog
// routes OK through its own check before accepting.
QDialogButtonBox *Botoes(QDialog *d)
{
    auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    b->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtnOK"));
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    b->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BitBtnCancelar"));
    return b;
}

} // namespace

QString EnderecoArtigoUnidadeReferencia()
{
    const QString artigo = shared::LeConfiguracaoInstalacao(QStringLiteral("ESTOQUE"),
                                                            QStringLiteral("ARTIGO_UNIDADE_REFERENCIA"))
                               .trimmed();
    // The setting is trimmed first, so a key holding only spaces counts as not set and the default
    // article is used.
    if (!artigo.isEmpty())
        return artigo;
    return EnderecoArtigoFabricante(1647);
}

// --- TFCadEstoqueAdicionais

TFCadEstoqueAdicionais::TFCadEstoqueAdicionais(const TDadosCombustivel &d, const QString &anp,
                                               QWidget *parent)
    : QDialog(parent), dados(d)
{
    setObjectName(QStringLiteral("FCadEstoqueAdicionais"));
    setWindowTitle(QStringLiteral("Cadastro Adicional"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    v->addLayout(f);
    edtDescricaoAnp = new QLineEdit(dados.descricaoAnp, this);
    edtDescricaoAnp->setObjectName(QStringLiteral("edtDescricaoANP"));
    f->addRow(QStringLiteral("Descrição ANP"), edtDescricaoAnp);
    // Object name and label of each numeric field, in the order of the Campo enum. This table,
    // `valores` below and `destinos` in BitBtnOKClick are matched by position only, so a new field
    // has to be inserted at the same place in all of them.
    static const std::array<std::pair<const char *, const char *>, cTotal> nomes{{
        {"POR_GLP", "% GLP"},
        {"POR_GNN", "% Gás natural Nacional"},
        {"POR_GNI", "% Gás natural Importado"},
        {"VLR_PARTIDA", "Valor de partida"},
        {"edtQtdTributavel", "Quantidade tributável"},
        {"ADREM", "Alíquota ad rem ICMS"},
        {"ADREMRET", "Alíq. ad rem ICMS Ret"},
        {"PER_RED_ADREM", "% Redução alíq. adrem"},
        {"QTD_TRIB_RET", "Qtd tributável Ret"},
        {"PDIF", "Percentual do Diferimento"},
        {"QTD_TRIBUTADA_BC_ICMS", "Qtd tributada (BC ICMS)"},
        {"edtPerBiodiesel", "% Biodiesel"},
    }};
    // Same order as Campo: the value at index cPdif, for example, is the one shown under
    // "Percentual do Diferimento".
    const std::array<Currency, cTotal> valores{dados.porGlp,
                                               dados.porGnn,
                                               dados.porGni,
                                               dados.vlrPartida,
                                               dados.qtdTributavel,
                                               dados.adrem,
                                               dados.adremRet,
                                               dados.perRedAdrem,
                                               dados.qtdTribRet,
                                               dados.pdif,
                                               dados.qtdTributadaBcIcms,
                                               dados.perBiodiesel};
    // The taxable quantity in "KG" is asked only for liquefied petroleum gas.
    m_quantidadeVisivel = anp.trimmed() == QLatin1String(kAnpGlp);
    for (int i = 0; i < cTotal; ++i) {
        campos[size_t(i)] = new QLineEdit(Texto4(valores[size_t(i)]), this);
        // The validator's refusal names a widget by this object name, so renaming one here would
        // leave the refused field without focus.
        campos[size_t(i)]->setObjectName(QLatin1String(nomes[size_t(i)].first));
        f->addRow(QString::fromUtf8(nomes[size_t(i)].second), campos[size_t(i)]);
        // The unit row is added inside the loop so that it lands directly under the taxable
        // quantity.
        if (i == cQtdTributavel) {
            edtUnidadeTributavel = new QLineEdit(QStringLiteral("KG"), this);
            edtUnidadeTributavel->setObjectName(QStringLiteral("edtUnidadeTributavel"));
            edtUnidadeTributavel->setReadOnly(true);
            f->addRow(QStringLiteral("Unidade tributável"), edtUnidadeTributavel);
            // Hiding a row hides its label too, but the line edit still exists with its loaded
            // value, so OK can read all the fields without a special case.
            f->setRowVisible(campos[size_t(i)], m_quantidadeVisivel);
            f->setRowVisible(edtUnidadeTributavel, m_quantidadeVisivel);
        }
    }
    cbMotivoReducao = new QComboBox(this);
    cbMotivoReducao->setObjectName(QStringLiteral("MOTIVO_REDUCAO"));
    cbMotivoReducao->addItems(
        {QStringLiteral("1 - Transporte coletivo de passageiros"), QStringLiteral("9 - Outros")});
    // Only the codes "1" and "9" have an entry. Anything else, an empty code included, selects -1
    // and leaves the combo blank.
    cbMotivoReducao->setCurrentIndex(dados.motivoReducao == QLatin1String("1")   ? 0
                                     : dados.motivoReducao == QLatin1String("9") ? 1
                                                                                 : -1);
    f->addRow(QStringLiteral("Motivo redução adrem"), cbMotivoReducao);
    dbAliquotaFixa = new QCheckBox(QStringLiteral("Alíquota Fixa(R$)"), this);
    dbAliquotaFixa->setObjectName(QStringLiteral("dbAliquotaFixa"));
    dbAliquotaFixa->setChecked(dados.aliquotaFixa);
    f->addRow(QString(), dbAliquotaFixa);
    auto *b = Botoes(this);
    // OK goes to BitBtnOKClick and not straight to accept, so the dialog closes only when the data
    // passes validation.
    connect(b, &QDialogButtonBox::accepted, this, [this] { BitBtnOKClick(); });
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(b);
}

void TFCadEstoqueAdicionais::BitBtnOKClick()
{
    // Works on a copy that starts from `dados`: members without a widget keep their values, and a
    // refusal leaves `dados` as it was.
    TDadosCombustivel d = dados;
    d.descricaoAnp = edtDescricaoAnp->text();
    // Targets in Campo order, the counterpart of `valores` in the constructor; the loop writes
    // field i into target i.
    Currency *destinos[cTotal] = {
        &d.porGlp,   &d.porGnn,      &d.porGni,     &d.vlrPartida, &d.qtdTributavel,      &d.adrem,
        &d.adremRet, &d.perRedAdrem, &d.qtdTribRet, &d.pdif,       &d.qtdTributadaBcIcms, &d.perBiodiesel};
    for (int i = 0; i < cTotal; ++i)
        *destinos[i] = Valor(campos[size_t(i)]);
    d.aliquotaFixa = dbAliquotaFixa->isChecked();
    // Reverses the index mapping of the constructor. A blank combo (-1) stores an empty code.
    d.motivoReducao = cbMotivoReducao->currentIndex() == 0   ? QStringLiteral("1")
                      : cbMotivoReducao->currentIndex() == 1 ? QStringLiteral("9")
                                                             : QString();
    // The validator is also told whether the quantity row was visible, since the user can't
    // correct a field that isn't shown.
    if (auto recusa = ValidaDadosCombustivel(d, m_quantidadeVisivel)) {
        shared::MostraMensagem(recusa->first, MessageKind::Warning);
        if (auto *w = findChild<QWidget *>(recusa->second))
            w->setFocus();
        return;
    }
    // `dados` changes only here, after validation and before accept, so the caller finds the
    // complete new data once the dialog has returned.
    dados = d;
    accept();
}

// --- TfmUnidadeMedidaReferencia

TfmUnidadeMedidaReferencia::TfmUnidadeMedidaReferencia(TItemProduto &item, Currency precoVenda,
                                                       Currency quantidadeCarregada,
                                                       const QString &unidadeCarregada, QWidget *parent)
    : QDialog(parent), m_item(item), m_preco(precoVenda), m_qtdCarregada(quantidadeCarregada),
      m_unidadeCarregada(unidadeCarregada)
{
    setObjectName(QStringLiteral("fmUnidadeMedidaReferencia"));
    setWindowTitle(QStringLiteral("Unidade de Medida Referência"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    v->addLayout(f);
    edtQuantidade = new QLineEdit(platform::FormatFloat(QStringLiteral("0.0000"), item.quantidadeRef), this);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade->setMaxLength(16);
    f->addRow(QStringLiteral("Quantidade:"), edtQuantidade);
    cbUnidade = new QComboBox(this);
    cbUnidade->setObjectName(QStringLiteral("cbUnidade"));
    // The combo index is itself the unit code from 0 to 6. The preview, the validation and the
    // conversion to text all use currentIndex directly, so entries must not be sorted or skipped.
    for (int i = 0; i <= 6; ++i)
        cbUnidade->addItem(shared::UnidadeReferenciaParaDescricao(i));
    // A row without a unit starts at code 0; otherwise the stored text is converted back to its
    // code.
    cbUnidade->setCurrentIndex(item.unidadeMedidaRef.trimmed().isEmpty()
                                   ? 0
                                   : shared::TextoParaUnidadeReferencia(item.unidadeMedidaRef));
    f->addRow(QStringLiteral("Unidade:"), cbUnidade);
    LabelReferencia = new QLabel(this);
    LabelReferencia->setObjectName(QStringLiteral("LabelReferencia"));
    v->addWidget(LabelReferencia);
    // The href only makes the text a link. The handler ignores it and asks for the article's
    // address at the moment of the click.
    lblSaibaMais = new QLabel(QStringLiteral("<a href=\"artigo\">Saiba mais</a>"), this);
    lblSaibaMais->setObjectName(QStringLiteral("lblSaibaMais"));
    lblSaibaMais->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(lblSaibaMais, &QLabel::linkActivated, this,
            [] { shared::AbreNavegador(EnderecoArtigoUnidadeReferencia()); });
    v->addWidget(lblSaibaMais);
    auto *b = Botoes(this);
    connect(b, &QDialogButtonBox::accepted, this, [this] { BitBtnOKClick(); });
    connect(b, &QDialogButtonBox::rejected, this, [this] { BitBtnCancelarClick(); });
    v->addWidget(b);
    connect(edtQuantidade, &QLineEdit::textChanged, this, [this] { AtualizaPreview(); });
    connect(cbUnidade, &QComboBox::currentIndexChanged, this, [this] { AtualizaPreview(); });
    // The signals were connected after the widgets got their first values, so the first preview
    // has to be requested by hand.
    AtualizaPreview();
}

void TfmUnidadeMedidaReferencia::AtualizaPreview()
{
    // Rounds to four decimals exactly as OK does, so the price shown belongs to the quantity that
    // would be stored.
    LabelReferencia->setText(
        shared::TextoPrecoPorUnidade(cbUnidade->currentIndex(), m_preco, Valor(edtQuantidade).rounded(4)));
}

void TfmUnidadeMedidaReferencia::BitBtnOKClick()
{
    // Rounded before the comparison below: typing 1,00004 over a stored 1.0000 gives 1.0000 and
    // doesn't count as a change.
    const Currency quantidade = Valor(edtQuantidade).rounded(4);
    const int unidade = cbUnidade->currentIndex();
    if (auto recusa = ValidaUnidadeReferencia(quantidade, unidade)) {
        shared::MostraMensagem(recusa->first, MessageKind::Error);
        if (auto *w = findChild<QWidget *>(recusa->second))
            w->setFocus();
        return;
    }
    // The comparison has to come before the assignments, or old and new would always match. Only a
    // loaded row becomes altered; a row in another state, such as one newly included, keeps its
    // state.
    if (m_item.estado == EstadoLinha::Carregada &&
        (quantidade != m_item.quantidadeRef ||
         shared::UnidadeReferenciaParaTexto(unidade) != m_item.unidadeMedidaRef))
        m_item.estado = EstadoLinha::Alterada;
    m_item.quantidadeRef = quantidade;
    m_item.unidadeMedidaRef = shared::UnidadeReferenciaParaTexto(unidade);
    accept();
}

void TfmUnidadeMedidaReferencia::BitBtnCancelarClick()
{
    // Cancel writes the values given to the constructor into the row, so a quantity or unit
    // confirmed in an earlier opening of the dialog is dropped as well, not just the present
    // typing.
    m_item.quantidadeRef = m_qtdCarregada;
    m_item.unidadeMedidaRef = m_unidadeCarregada;
    reject();
}

} // namespace tavil::backoffice
