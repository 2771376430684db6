// The line-item editor's product: the search, the chosen product applied to the line, the units, the
// similar products, the product registration and the wholesale and price-table prices.
#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

#include "shared/routines/taxes/scale_fit.h"
#include "shared/routines/taxes/tributos_estado.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::items {

// Opens the similar-products picker for the product in the search and puts the chosen description
// in the search box. The line is untouched until the user presses Enter on that text.
void TFormCadItem::LabelSimilaresClick()
{
    const int ident = cdsEstoque.isEmpty() ? 0 : InteiroCampo(cdsEstoque, QStringLiteral("ID_IDENTIFICADOR"));
    if (ident <= 0) {
        const QString dica = lblSimilares->text();
        // The message reuses the hint's own caption, cut before the " - F6" and in lower case. If
        // the caption has no such mark, indexOf gives -1 and left returns the whole text.
        shared::MostraMensagem(QStringLiteral("Informe o item para %1.")
                                   .arg(dica.left(dica.indexOf(QStringLiteral(" - F6"))).toLower()),
                               MessageKind::Information);
        return;
    }
    // the picker belongs to the product registration, opened by its class name
    std::unique_ptr<QWidget> janela(shared::CriaFormulario(QStringLiteral("TFBuscaSimilares"), this));
    // A null here means the form could not be created or is not a dialog. The unique_ptr destroys
    // the window on every way out.
    auto *busca = qobject_cast<QDialog *>(janela.get());
    if (!busca)
        return;
    // The picker is known by class name alone, so values travel as Qt properties: the product's id
    // goes in here and DESCRICAO comes back after it is accepted.
    busca->setProperty("iId_Identificador", ident);
    if ((ExecutaSimilares ? ExecutaSimilares(*busca) : busca->exec()) != QDialog::Accepted)
        return;
    DBGridProdutos->setVisible(false);
    EditProduto->setText(busca->property("DESCRICAO").toString());
    PageControl1->setVisible(false);
    // The product panel is opened again, and the tabs hidden, because the editor is back at the
    // search step.
    PanelProduto->setEnabled(true);
    EditProduto->setEnabled(true);
    EditProduto->setBackgroundRole(QPalette::Base);
    EditProduto->setFocus();
}

// Decides whether the similar-products hint shows: it needs a product in cdsEstoque and a line
// being inserted, not altered. Other cases hide it without a query.
void TFormCadItem::dsEstoqueDataChange()
{
    if (cdsEstoque.isEmpty() || m_hospede.Linhas().state() != DataSetState::Insert ||
        sAlteracao == QLatin1String("S")) {
        lblSimilares->setVisible(false);
        return;
    }
    // The hint is a convenience, so a failed query must not interrupt the product search.
    try {
        lblSimilares->setVisible(TConsultasItem(m_conexao).TemSimilares(
            InteiroCampo(cdsEstoque, QStringLiteral("ID_IDENTIFICADOR"))));
    } catch (const std::exception &) {
        // the hint stays as it was
    }
}

void TFormCadItem::CarregaUnidades()
{
    // the units a purchase line may be converted by, with their factor
    const QList<TUnidadeItem> unidades = TConsultasItem(m_conexao).UnidadesAtivas();
    // Clearing the combo loses the selection, so its text is kept and looked up again after the
    // reload. A unit that is no longer active is not found and leaves the combo with nothing
    // selected.
    const QString atual = cbUnidade->currentText();
    cbUnidade->blockSignals(true);
    cbUnidade->clear();
    // Each entry carries a list of two, factor first and operation second; dblUni_medidaExit reads
    // them by those positions.
    for (const TUnidadeItem &u : unidades)
        cbUnidade->addItem(u.unidade, QVariantList{QVariant::fromValue(u.conversor), u.operacao});
    if (!atual.isEmpty())
        cbUnidade->setCurrentIndex(cbUnidade->findText(atual));
    cbUnidade->blockSignals(false);
}

void TFormCadItem::btnUni_medidaIncluirClick()
{
    if (!AbreCadastroUnidades)
        return;
    const QString nova = AbreCadastroUnidades().trimmed();
    // Reloaded even when no unit came back, since the registration may have changed the existing
    // ones.
    CarregaUnidades();
    // An empty answer, or a unit that is not among the active ones, gives -1 and leaves the line's
    // unit as it was.
    const int i = nova.isEmpty() ? -1 : cbUnidade->findText(nova);
    if (i < 0)
        return;
    cbUnidade->setCurrentIndex(i);
    ClientDataSet &l = m_hospede.Linhas();
    if (l.state() == DataSetState::Browse)
        l.edit();
    DefineCampo(l, QStringLiteral("UNI_MEDIDA"), nova);
}

// Gate for both ways into the product registration. A true result also means AbreCadastroProduto
// is set, so callers can invoke it without testing again. A missing callback returns false
// silently; a missing permission shows a message.
bool TFormCadItem::PermiteCadastroProduto()
{
    if (!AbreCadastroProduto)
        return false;
    if (!PodeAbrirCadastroProduto(shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 3))) {
        shared::MostraMensagem(QString::fromUtf8(kMsgSemPermissao), MessageKind::Information);
        return false;
    }
    return true;
}

// Lets the user change the line's product in its registration, then reads it back. Just the text,
// the description and the NCM are renewed; the price, quantity and taxes already on the line stay.
void TFormCadItem::spdbtnAlterarClick()
{
    ClientDataSet &l = m_hospede.Linhas();
    const int idEstoque = InteiroCampo(l, QStringLiteral("ID_ESTOQUE"));
    // The order matters: a line without a product stops before the permission message, and the
    // registration opens last. A result of zero or less ends the call.
    if (idEstoque <= 0 || !PermiteCadastroProduto() || AbreCadastroProduto(idEstoque) <= 0)
        return;
    // the product as the registration left it
    AbrePesquisa(m_conexao, cdsEstoque,
                 MontaPesquisaIdentificador(InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"))));
    // The search by identifier can come back empty after the edit, for instance if the product was
    // made inactive; the line then keeps its old data.
    if (cdsEstoque.isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("Produto não encontrado no cadastro de estoque.\rCertifique-se se o "
                           "produto está com status ativo."),
            MessageKind::Warning);
        return;
    }
    if (l.state() == DataSetState::Browse)
        l.edit();
    EditProduto->setText(CampoProduto("DESC_COM_NIVEL").trimmed());
    // The description is cut to its first 50 characters, the same length AplicaProduto uses.
    DefineCampo(l, QStringLiteral("DESCRICAO"), CampoProduto("DESCRICAO").trimmed().left(50));
    DefineCampo(l, QStringLiteral("NCM"), CampoProduto("COD_NCM"));
}

void TFormCadItem::Novo1Click()
{
    if (!PermiteCadastroProduto())
        return;
    // Zero asks for a new product; the result is its id, and zero or less means none was created.
    const int idEstoque = AbreCadastroProduto(0);
    if (idEstoque <= 0)
        return;
    const std::optional<QString> descricao = TConsultasItem(m_conexao).DescricaoProduto(idEstoque);
    if (!descricao)
        return;
    EditProduto->setText(*descricao);
    // Runs the ordinary search on the new description, as if it had been typed and Enter pressed,
    // so the product passes the same checks as any other.
    EditProdutoKeyPress(Qt::Key_Return);
}

// On a purchase, refreshes the quantity label with the quantity converted by the line's unit. A
// unit missing from the combo, or one without its two values, leaves the label alone.
void TFormCadItem::dblUni_medidaExit()
{
    if (Tag == kModoVenda)
        return;
    const ClientDataSet &l = m_hospede.Linhas();
    const int i = cbUnidade->findText(TextoCampo(l, QStringLiteral("UNI_MEDIDA")).trimmed());
    if (i < 0)
        return;
    // Position 0 is the factor and position 1 the operation, as CarregaUnidades stored them.
    const QVariantList fator = cbUnidade->itemData(i).toList();
    if (fator.size() < 2)
        return;
    LabelQuantidade->setText(RotuloQuantidadeEntrada(MoedaCampo(l, QStringLiteral("QTD_ITEM")),
                                                     fator[1].toInt(), fator[0].value<Currency>()));
}

// Copies the group's lines into plain structures, lets the free function of the same name price
// them together, then writes back. The edited line is updated at once; the others are queued for
// AplicaAtacadoOutrasLinhas, since moving the dataset now would leave the line being edited.
void TFormCadItem::AtribuirPrecoAtacado_Venda()
{
    // the group: the invoice's live lines whose grouping column equals the edited line's
    ClientDataSet &l = m_hospede.Linhas();
    const QString campo = m_hospede.CampoAtacadoItens();
    // If the line lacks the grouping column the value is empty and compares as 0 in the loop
    // below.
    const QVariant grupoValor = l.findField(campo) ? l.fieldByName(campo).value() : QVariant();
    DefineCampo(l, QStringLiteral("INCLUIR_FATURA"), QStringLiteral("S"));
    // recNo counts from 1 and the rows read by ValorLinha from 0.
    const int atual = l.recNo() - 1;
    std::vector<TLinhaAtacado> grupo;
    std::vector<int> linhas;
    for (int row = 0; row < l.recordCount(); ++row) {
        if (ValorLinha(l, row, campo).toInt() != grupoValor.toInt())
            continue;
        TLinhaAtacado a;
        a.qtdItem = ComoMoeda(ValorLinha(l, row, QStringLiteral("QTD_ITEM")));
        a.vlrUnit = ComoMoeda(ValorLinha(l, row, QStringLiteral("VLR_UNIT")));
        a.vlrDesc = ComoMoeda(ValorLinha(l, row, QStringLiteral("VLR_DESC")));
        a.idTabPreco = ValorLinha(l, row, QStringLiteral("ID_TAB_PRECO")).toInt();
        // Null is kept apart from zero: an unset optional means the line has no wholesale quantity
        // recorded, and it is written back as null further down. The wholesale price type below
        // follows the same rule.
        const QVariant qa = ValorLinha(l, row, QStringLiteral("QTD_ATACADO_ITEM"));
        if (qa.isValid() && !qa.isNull())
            a.qtdAtacadoItem = ComoMoeda(qa);
        const QVariant tp = ValorLinha(l, row, QStringLiteral("TP_PRC_ATACADO"));
        if (tp.isValid() && !tp.isNull())
            a.tpPrcAtacado = tp.toInt();
        grupo.push_back(a);
        // Runs parallel to grupo, so entry i of both describes the same line; the write-back below
        // depends on that.
        linhas.push_back(row);
    }
    TProdutoAtacado p;
    p.tpPrcAtacado = InteiroCampo(cdsEstoque, QStringLiteral("TP_PRC_ATACADO"));
    p.prcVarejo = MoedaProduto("PRC_VAREJO");
    p.prcPromocional = MoedaProduto("PRC_PROMOCIONAL");
    p.prcAtacado = MoedaProduto("PRC_ATACADO");
    // each line's discount as a share of its gross value, before the wholesale price changes it
    std::vector<Currency> razoes;
    for (const TLinhaAtacado &a : grupo) {
        const Currency bruto = a.qtdItem * a.vlrUnit;
        // A line of 10 at 5.00 with a discount of 2.50 gives 2.50 / 50.00 = 0.05. A zero gross
        // value or no discount gives zero, which also avoids dividing by zero.
        razoes.push_back(a.vlrDesc > Currency() && !bruto.isZero() ? (a.vlrDesc / bruto).rounded(4)
                                                                   : Currency());
    }
    // The namespace qualifier is required: without it the name would resolve to this method. The
    // call changes the prices inside grupo, and its result tells whether wholesale applies.
    bAtacado = items::AtribuirPrecoAtacado_Venda(grupo, p, MoedaProduto("PRC_ATACADO"),
                                                 MoedaProduto("QTD_ATACADO"), cQtd_AbreTela);
    for (std::size_t i = 0; i < grupo.size(); ++i) {
        const TLinhaAtacado &a = grupo[i];
        if (linhas[i] == atual) {
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(a.vlrUnit));
            DefineCampo(l, QStringLiteral("QTD_ATACADO_ITEM"),
                        a.qtdAtacadoItem ? QVariant::fromValue(*a.qtdAtacadoItem) : QVariant());
            DefineCampo(l, QStringLiteral("TP_PRC_ATACADO"),
                        a.tpPrcAtacado ? QVariant(*a.tpPrcAtacado) : QVariant());
            TabelaPrecoNaLinhaAtacado(razoes[i]);
        } else {
            // NUM_ITEM is stored instead of the row, because the line is looked up again later.
            // The discount share goes along, as it can no longer be derived once the price has
            // changed.
            m_atacadoPendente.push_back(
                {ValorLinha(l, linhas[i], QStringLiteral("NUM_ITEM")).toInt(), a, razoes[i]});
        }
    }
}

// Empties the queue left by AtribuirPrecoAtacado_Venda and returns to the record it started from.
// It moves the dataset and posts lines, so it must not run while the edited line is still open.
void TFormCadItem::AplicaAtacadoOutrasLinhas()
{
    // the group's other lines take their wholesale price once the edited line is in the invoice
    ClientDataSet &l = m_hospede.Linhas();
    const int volta = l.recNo();
    for (const TAtacadoPendente &p : m_atacadoPendente) {
        // A queued line that has since left the invoice is skipped.
        if (!l.locate(QStringLiteral("NUM_ITEM"), p.numItem))
            continue;
        l.edit();
        DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(p.linha.vlrUnit));
        DefineCampo(l, QStringLiteral("QTD_ATACADO_ITEM"),
                    p.linha.qtdAtacadoItem ? QVariant::fromValue(*p.linha.qtdAtacadoItem) : QVariant());
        DefineCampo(l, QStringLiteral("TP_PRC_ATACADO"),
                    p.linha.tpPrcAtacado ? QVariant(*p.linha.tpPrcAtacado) : QVariant());
        // Comes after the new unit price, so that the discount share is applied to that price, and
        // before the total, which counts the discount.
        TabelaPrecoNaLinhaAtacado(p.razaoDesconto);
        // Worked out with CalculaTotalItem directly on this line, in the editor's mode. The
        // reference price comes from the product in cdsEstoque.
        TCalculoTotal c;
        c.modo = Tag;
        c.precoReferencia = PrecoRef();
        CalculaTotalItem(l, c);
        l.post();
    }
    // Cleared so that a second call does not price the same lines again.
    m_atacadoPendente.clear();
    // recNo is zero when there was no current record, and then there is nowhere to go back to.
    if (volta > 0)
        l.setRecNo(volta);
}

void TFormCadItem::TabelaPrecoNaLinhaAtacado(Currency razaoDesconto)
{
    // Qualified to reach the free function; the bare name would find this method again.
    items::TabelaPrecoNaLinhaAtacado(m_hospede, razaoDesconto);
}

// Reads the current row of cdsEstoque, so the answer changes as the user moves through the product
// list. MoedaProduto works the same way for amounts.
QString TFormCadItem::CampoProduto(const char *nome) const
{
    return TextoCampo(cdsEstoque, QString::fromLatin1(nome));
}

Currency TFormCadItem::MoedaProduto(const char *nome) const
{
    return MoedaCampo(cdsEstoque, QString::fromLatin1(nome));
}

// A transfer out is priced at the product's cost.
Currency TFormCadItem::CustoTransferencia() const
{
    // Rounded to the configured number of price decimals before it is written or compared.
    return MoedaProduto("PRC_CUSTO").rounded(shared::CasasDecimaisPreco);
}

// Puts the cost price on a line whose CFOP is a transfer out and tells whether it did. It does not
// touch the total, so a caller that gets true has to recalculate it.
bool TFormCadItem::AplicaCustoTransferencia()
{
    ClientDataSet &l = m_hospede.Linhas();
    const QString cfop = TextoCampo(l, QStringLiteral("CFOP"));
    // A line that has no CFOP yet is judged by the one showing in the combo.
    if (!shared::CFOPSaidaTransferencia(cfop.isEmpty() ? dblCFOP->currentData().toString() : cfop))
        return false;
    if (l.state() == DataSetState::Browse)
        l.edit();
    DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(CustoTransferencia()));
    return true;
}

// Gathers the product's prices and lets PrecoReferencia choose by mode, transfer, customer type
// and kit. On a sale it also updates the sale-price label, so calling it has a visible effect
// although it is const.
Currency TFormCadItem::PrecoRef() const
{
    TPrecosProduto p;
    const auto *promo = cdsEstoque.findField(QStringLiteral("PRC_PROMOCIONAL"));
    // A null promotional or wholesale price stays unset, so it is not mistaken for a price of
    // zero.
    if (promo && !promo->isNull())
        p.prcPromocional = promo->asCurrency();
    const auto *atac = cdsEstoque.findField(QStringLiteral("PRC_ATACADO"));
    if (atac && !atac->isNull())
        p.prcAtacado = atac->asCurrency();
    p.prcVarejo = MoedaProduto("PRC_VAREJO");
    p.prcCusto = MoedaProduto("PRC_CUSTO");
    const bool transferencia =
        shared::CFOPSaidaTransferencia(TextoCampo(m_hospede.Linhas(), QStringLiteral("CFOP")));
    // A transfer out is priced at cost, so the retail price is shown beside it for reference; on
    // other sales the label is emptied and hidden.
    if (Tag == kModoVenda) {
        lblPrecoVenda->setVisible(transferencia);
        lblPrecoVenda->setText(transferencia ? QStringLiteral("Preço de Venda R$ ") +
                                                   shared::FormataMoeda(false, p.prcVarejo)
                                             : QString());
    }
    // The kit's value is passed just when the search matched a kit and returned its data.
    return PrecoReferencia(p, Tag, transferencia, wcliente_id_tipo,
                           bkit && m_kit ? std::optional<Currency>(m_kit->vlrItem) : std::nullopt);
}

// Drives the product box. Enter searches for the text and takes the product if exactly one is
// found; key 0, sent by EscolheProdutoDaLista, skips the search and takes the list's current row.
// Escape or an empty text closes the editor, and other keys do nothing here.
void TFormCadItem::EditProdutoKeyPress(int key)
{
    if (key == Qt::Key_Escape) {
        reject();
        return;
    }
    if (key == u'\'' || key == u'"') {
        shared::MostraMensagem(QString::fromUtf8(kMsgAspas), MessageKind::Information);
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != 0)
        return;
    ClientDataSet &l = m_hospede.Linhas();
    // The key test above misses quotes that arrive by pasting, so the whole text is checked again
    // before it is used to search.
    if (ContemAspas(EditProduto->text())) {
        shared::MostraMensagem(QString::fromUtf8(kMsgAspas), MessageKind::Information);
        return;
    }
    // Enter again on the text whose products the list shows picks the list's current row, as Down and
    // Enter do; a changed text is searched anew.
    if (key != 0 && !DBGridProdutos->isHidden() && cdsEstoque.active() && cdsEstoque.recordCount() > 1 &&
        EditProduto->text().trimmed() == m_textoListado) {
        EscolheProdutoDaLista();
        return;
    }
    // A new search drops what the previous one left: the scale price is cleared and the quantity
    // goes back to 1. Key 0 keeps both, since it takes a row from a search already made.
    if (key != 0) {
        cvlrUnitBalanca = Currency();
        if (l.state() == DataSetState::Browse)
            l.edit();
        DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(Currency(1)));
    }
    const QString texto = EditProduto->text().trimmed();
    if (texto.isEmpty()) {
        reject();
        return;
    }
    if (key != 0) {
        const TResultadoPesquisa r = PesquisaProduto(m_conexao, cdsEstoque, texto, modoPesquisa);
        // Remembered so that a second Enter on the same text picks from the list instead of
        // searching again.
        m_textoListado = texto;
        bkit = r.bkit;
        m_kit = r.kit;
        LabelEmbalagem->setVisible(bkit);
        DBGridProdutos->setVisible(true);
        dsEstoqueDataChange();
        // weighed-item scale label
        if (cdsEstoque.isEmpty()) {
            // The parameter says what the label carries: with PRC the value is the total price,
            // otherwise the weight.
            const bool preco = shared::LeParametro(m_conexao, QStringLiteral("TIPO_ETIQUETA_BALANCA")) ==
                               QLatin1String("PRC");
            if (const auto e = LeEtiquetaBalanca(texto, preco)) {
                // The label's text is replaced by the product's identifier and the search repeated
                // by it, so the steps below see one product as in an ordinary search.
                EditProduto->setText(QString::number(e->idIdentificador));
                AbrePesquisa(m_conexao, cdsEstoque, MontaPesquisaIdentificador(e->idIdentificador, true));
                if (!cdsEstoque.isEmpty()) {
                    if (!preco) {
                        // By weight, the label's value becomes the quantity in the product's unit,
                        // and the price is left to AplicaProduto.
                        DefineCampo(l, QStringLiteral("QTD_ITEM"),
                                    QVariant::fromValue(
                                        QuantidadeEtiquetaPeso(e->valor, CampoProduto("UNI_MEDIDA"))));
                    } else if (!PrecoRef().isZero()) {
                        // the quantity and unit price whose product, rounded to cents, is the label total
                        cvlrUnitBalanca = PrecoRef();
                        // A label total of 12.50 at a reference price of 25.00 gives 0.5. The
                        // branch requires a nonzero reference price, so this does not divide by
                        // zero.
                        Currency quantidade = e->valor / cvlrUnitBalanca;
                        shared::AjusteBalanca ajuste;
                        shared::AjustaPrecoQuantidadeBalanca(texto, ajuste, e->valor, cvlrUnitBalanca,
                                                             quantidade);
                        // An adjustment of zero means none was found, and the value worked out
                        // above stays. AplicaProduto later uses cvlrUnitBalanca as the line's unit
                        // price.
                        if (ajuste.preco > Currency())
                            cvlrUnitBalanca = ajuste.preco;
                        if (ajuste.quantidade > Currency())
                            quantidade = ajuste.quantidade;
                        DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(quantidade));
                    }
                }
            }
        }
    }
    // Taken automatically when the search leaves one product, or by key 0 whatever the count.
    // LinhaEscolhida must also accept the row for the text in the box.
    if ((cdsEstoque.recordCount() == 1 || key == 0) &&
        LinhaEscolhida(LinhaAtual(cdsEstoque), EditProduto->text())) {
        // Read before AplicaProduto runs; it separates a first filling, with prices and taxes,
        // from an altered line that keeps its own.
        const bool novaLinha = l.state() == DataSetState::Insert;
        // a sale line cannot be taken in a product that has no unit
        if (novaLinha && Tag == kModoVenda && CampoProduto("UNI_MEDIDA").trimmed().isEmpty()) {
            DBGridProdutos->setVisible(false);
            shared::MostraMensagem(QStringLiteral("Unidade de medida não cadastrada.\rAcesse o cadastro de "
                                                  "estoque para informá-la."),
                                   MessageKind::Warning);
            EditProduto->clear();
            EditProduto->setFocus();
            return;
        }
        AplicaProduto(novaLinha);
        DBGridProdutos->setVisible(false);
        PageControl1->setVisible(true);
        KvDBEditQuantidade->setFocus();
        // Asked last, with the product already on the line, because the question compares the
        // line's ID_IDENTIFICADOR with the other lines.
        if (novaLinha && PerguntaItemJaLancado())
            return;
    } else if (!DBGridProdutos->isHidden() && cdsEstoque.active() && !cdsEstoque.isEmpty()) {
        // not taken: the user picks from the list, or types another search over the selected text
        DBGridProdutos->setFocus();
    } else {
        // Nothing was found: the text is selected so that typing replaces it.
        EditProduto->selectAll();
    }
}

// Returns true when the user prefers to change the earlier line. The new line is then cancelled,
// iItem_Agrupar holds the product's id for the code that opened the editor, and the dialog closes.
bool TFormCadItem::PerguntaItemJaLancado()
{
    // Reset first so that an answer from an earlier product does not linger.
    iItem_Agrupar = 0;
    ClientDataSet &l = m_hospede.Linhas();
    if (Tag != kModoVenda ||
        shared::LeParametro(m_conexao, QStringLiteral("AVISAR_ITEM_LANCADO")) != QLatin1String("S"))
        return false;
    const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
    const int atual = l.recNo() - 1;
    for (int row = 0; row < l.recordCount(); ++row) {
        // The line being entered holds the same product by now, so its own row is left out.
        if (row == atual || ValorLinha(l, row, QStringLiteral("ID_IDENTIFICADOR")).toInt() != ident)
            continue;
        const QString qtd =
            shared::FormataQuantidade(ComoMoeda(ValorLinha(l, row, QStringLiteral("QTD_ITEM"))));
        // Asked for each earlier line with this product until one is accepted: with two of them, a
        // No on the first brings the question for the second. No is the default button.
        if (shared::CaixaMensagem(QStringLiteral("Esse item já foi lançado com ") + qtd +
                                      QStringLiteral(" quantidade(s). Deseja alterar a quantidade do item "
                                                     "lançado anteriormente?"),
                                  QStringLiteral("Item já lançado"),
                                  platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) ==
            platform::AnswerYes) {
            // Cancelled before the dialog closes, so the half-filled line does not stay in the
            // invoice.
            l.cancel();
            iItem_Agrupar = ident;
            reject();
            return true;
        }
    }
    if (KvDBEditQuantidade->isEnabled())
        KvDBEditQuantidade->setFocus();
    return false;
}

// Makes sure a product is settled when the focus leaves the panel: an unchanged one passes, a text
// that belongs to the current row is taken, and anything else brings a message and the focus back.
void TFormCadItem::PanelProdutoExit()
{
    ClientDataSet &l = m_hospede.Linhas();
    // The messages and focus changes below can trigger this exit again, so m_saindoPainel stops it
    // from nesting. It also stays quiet while the form is opening, when the panel is locked and
    // after the dialog was accepted.
    if (m_saindoPainel || !bTerminou_OnShow || !PanelProduto->isEnabled() || result() != 0)
        return;
    const QString texto = EditProduto->text().trimmed();
    const bool temLinha = cdsEstoque.active() && !cdsEstoque.isEmpty();
    // a product already taken whose text was left as it is
    if (temLinha &&
        InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")) ==
            InteiroCampo(cdsEstoque, QStringLiteral("ID_IDENTIFICADOR")) &&
        CampoProduto("DESC_COM_NIVEL").trimmed().compare(texto, Qt::CaseInsensitive) == 0)
        return;
    m_saindoPainel = true;
    DBGridProdutos->setVisible(false);
    if (texto.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Campo %1 deve ser preenchido.").arg(QStringLiteral("Produto")),
                               MessageKind::Information);
        EditProduto->setFocus();
    } else if (!cdsEstoque.active()) {
        shared::MostraMensagem(QStringLiteral("Produto não encontrado no cadastro de estoque."),
                               MessageKind::Information);
        EditProduto->setFocus();
    } else if (temLinha && CampoProduto("DESC_COM_NIVEL").contains(texto, Qt::CaseInsensitive)) {
        // the row the text belongs to is taken, as a double click on it
        EscolheProdutoDaLista();
    } else {
        shared::MostraMensagem(QStringLiteral("Produto não encontrado no cadastro de estoque."),
                               MessageKind::Information);
        EditProduto->clear();
        EditProduto->setFocus();
    }
    // Released at the single way out after it was set; a return added in between would switch this
    // check off for good.
    m_saindoPainel = false;
}

void TFormCadItem::EscolheProdutoDaLista()
{
    if (!cdsEstoque.active() || cdsEstoque.isEmpty())
        return;
    // The box gets the row's full description first, since EditProdutoKeyPress checks the row
    // against the text.
    EditProduto->setText(CampoProduto("DESC_COM_NIVEL").trimmed());
    // Key 0 means take the current row without searching, even when the list holds several.
    EditProdutoKeyPress(0);
}

// Writes the product in cdsEstoque to the line. Identification fields are written in both cases;
// prices, CFOP, taxes and quantity just for a new line, so altering a line keeps what was agreed.
// Tabs, CFOP rules and composition are refreshed at the end for both.
void TFormCadItem::AplicaProduto(bool novaLinha)
{
    ClientDataSet &l = m_hospede.Linhas();
    if (l.state() == DataSetState::Browse)
        l.edit();
    const bool venda = Tag == kModoVenda;
    EditProduto->setText(CampoProduto("DESC_COM_NIVEL").trimmed().toUpper());
    DefineCampo(l, QStringLiteral("ID_IDENTIFICADOR"),
                InteiroCampo(cdsEstoque, QStringLiteral("ID_IDENTIFICADOR")));
    DefineCampo(l, QStringLiteral("ID_ESTOQUE"), InteiroCampo(cdsEstoque, QStringLiteral("ID_ESTOQUE")));
    if (venda)
        DefineCampo(l, QStringLiteral("REFERENCIA"), CampoProduto("REFERENCIA"));
    DefineCampo(l, QStringLiteral("DESCRICAO"), CampoProduto("DESC_COM_NIVEL").trimmed().left(50));
    DefineCampo(l, QStringLiteral("NCM"), CampoProduto("COD_NCM"));
    // the form posts the line's stock places only when the line says its product keeps them
    DefineCampo(l, QStringLiteral("CONTROLA_LOCAIS"), CampoProduto("CONTROLA_LOCAIS"));
    if (novaLinha) {
        DefineCampo(l, QStringLiteral("CST_PIS"), CampoProduto("CST_PIS"));
        DefineCampo(l, QStringLiteral("CST_COFINS"), CampoProduto("CST_COFINS"));
        const QString cfopLinha = dblCFOP->currentData().toString();
        const bool transferencia = shared::CFOPSaidaTransferencia(cfopLinha);
        if (venda) {
            DefineCampo(l, QStringLiteral("ID_MOTIVO_DESO"),
                        InteiroCampo(cdsEstoque, QStringLiteral("ID_MOTIVO_DESO")));
            // A note already on the line is kept; the product's text fills an empty one, cut to
            // the field's size.
            if (AtribuirInfComplementar && TextoCampo(l, QStringLiteral("OBSERVACAO")).isEmpty())
                DefineCampo(l, QStringLiteral("OBSERVACAO"),
                            CampoProduto("INFCOMPLEMENTAR").left(kTamanhoObservacao));
            // First match wins: the cost for a transfer out, then the price worked out from a
            // scale label, then the reference price.
            Currency preco = transferencia                  ? CustoTransferencia()
                             : cvlrUnitBalanca > Currency() ? cvlrUnitBalanca
                                                            : PrecoRef();
            // the customer's agreement, asked once per entry of the product panel
            if (m_hospede.Tabela_Preco() <= 0) {
                const auto convenio = ConvenioDoCliente(
                    m_conexao, InteiroCampo(m_hospede.Cabecalho(), QStringLiteral("ID_CLIENTE")));
                if (convenio && convenio->desconto > Currency() && !bdesconto_perguntou) {
                    // Set before asking, so a No is remembered as well as a Yes. The discount
                    // changes just the starting unit price; the line's discount field is set to
                    // zero further down.
                    bdesconto_perguntou = true;
                    if (shared::CaixaMensagem(
                            PerguntaDescontoConvenio(convenio->desconto), TituloConvenio(convenio->descricao),
                            platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
                        preco = UnitarioComConvenio(preco, convenio->desconto);
                }
            }
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(preco));
            DefineCampo(l, QStringLiteral("FCI"), CampoProduto("FCI"));
            if (!transferencia) {
                const QString cfopNF = CampoProduto("CFOP_NF").trimmed();
                // Keeps the group digit of the code showing and takes the rest from the product:
                // with 6102 showing and 5405 on the product, the candidate is 6405. It is selected
                // if the product's code has four digits and the candidate is in the list.
                const QString candidato = dblCFOP->currentText().left(1) + cfopNF.mid(1);
                const int i = dblCFOP->findData(candidato);
                if (cfopNF.size() == 4 && i >= 0)
                    dblCFOP->setCurrentIndex(i);
            }
            // Written after the combo may have moved, so the line gets the product's code when
            // there was one.
            DefineCampo(l, QStringLiteral("CFOP"), dblCFOP->currentData().toString());
        } else if (ValorItemFrete > Currency()) {
            // the freight line: its value on the invoice's last CFOP
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(ValorItemFrete));
            DefineCampo(l, QStringLiteral("CFOP"), scfop_ultimo);
            const int i = dblCFOP->findData(scfop_ultimo);
            if (i >= 0)
                dblCFOP->setCurrentIndex(i);
        } else {
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(MoedaProduto("PRC_CUSTO")));
            DefineCampo(l, QStringLiteral("CFOP"), dblCFOP->currentData().toString());
        }
        DefineCampo(l, QStringLiteral("VLR_DESC"), QVariant::fromValue(Currency()));
        // A quantity already set, as by the scale or the search, is kept. An empty one becomes 1,
        // or 0 when bDevSemVinculo is set.
        if (MoedaCampo(l, QStringLiteral("QTD_ITEM")).isZero())
            DefineCampo(l, QStringLiteral("QTD_ITEM"),
                        QVariant::fromValue(bDevSemVinculo ? Currency() : Currency(1)));
        const QString uf = scliente_uf.trimmed().toUpper();
        // The margin registered for the customer's state comes first; without one the product's
        // own is used.
        DefineCampo(l, QStringLiteral("MVA"),
                    QVariant::fromValue(
                        shared::MVADoEstado(m_conexao,
                                            InteiroCampo(cdsEstoque, QStringLiteral("ID_IDENTIFICADOR")), uf)
                            .value_or(MoedaProduto("MVA"))));
        // The state whose ST rate applies: the issuer's for an internal sale, the customer's
        // otherwise. A purchase passes an empty text to LeTaxaUF below.
        const QString ufST = venda ? (m_hospede.VendaInterna() ? semitente_uf : scliente_uf) : QString();
        if (venda) {
            DefineCampo(l, QStringLiteral("VLR_CUSTO"), QVariant::fromValue(MoedaProduto("PRC_CUSTO")));
            // a service has no ICMS CST/CSOSN to choose
            const bool servico = InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) == 9;
            dblCST->setEnabled(!servico);
            dblCSOSN->setEnabled(!servico);
            if (const std::optional<Currency> taxaST = shared::TaxaSTDoEstado(m_conexao, ufST)) {
                const Currency aliq = MoedaProduto("ALIQINTERNA");
                // With ALIQINTERNA at 18 and a state rate of 17, ALIQ_ST_DEST gets 18 and POR_ICMS
                // gets 17. With ALIQINTERNA at zero both get 17. A service takes no POR_ICMS here.
                DefineCampo(l, QStringLiteral("ALIQ_ST_DEST"),
                            QVariant::fromValue(aliq > Currency() ? aliq : *taxaST));
                if (InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) != 9)
                    DefineCampo(l, QStringLiteral("POR_ICMS"), QVariant::fromValue(*taxaST));
            }
            DefineCampo(l, QStringLiteral("ISS"), QVariant::fromValue(MoedaProduto("ISS_ALIQ")));
        } else {
            // the product's IPI as an amount when it has one, else as a rate
            const Currency vlrIpi = MoedaProduto("VLR_IPI");
            // One field holds either an amount or a rate, so the selector below must say which:
            // index 1 for an amount, 0 for a rate. Changing one without the other would misread
            // the value.
            DefineCampo(l, QStringLiteral("POR_IPI"),
                        QVariant::fromValue(vlrIpi > Currency() ? vlrIpi : MoedaProduto("IPI")));
            compra->cbIPI->setCurrentIndex(vlrIpi > Currency() ? 1 : 0);
            compra->cbIPIChange();
            // A serialised product is left out because its quantity comes from the ticked serials.
            if (CampoProduto("GRADE_SERIE") != QLatin1String("S"))
                DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(Currency(1)));
        }
        // the ICMS base of the product's rate class, and its CST for the state
        const TTaxaEstadoLinha taxa = LeTaxaUF(m_conexao, CampoProduto("ID_CTI"), semitente_uf, uf, ufST);
        const auto *bc = l.findField(QStringLiteral("POR_BC_ICMS"));
        // A base already on the line is kept, zero included; just a null one is filled.
        if (taxa.encontrada && bc && bc->isNull())
            DefineCampo(l, QStringLiteral("POR_BC_ICMS"), taxa.baseCalculada);
        DefineCampo(l, QStringLiteral("CST_IPI"), CampoProduto("CST_IPI"));
        // Later choices override earlier ones: the product's CST, taken from its CFe field when
        // usaInfoNaoContribuinte is set, then 000 for a purchase that has none, then for a sale
        // the state's CST. A sale with 060 on the product and 000 for the state gets 000.
        QString cst = usaInfoNaoContribuinte ? CampoProduto("CST_CFE") : CampoProduto("CST");
        if (!venda && cst.trimmed().isEmpty())
            cst = QStringLiteral("000");
        if (venda && !taxa.cst.isEmpty())
            cst = taxa.cst;
        DefineCampo(l, QStringLiteral("CST"), cst);
        DefineCampo(l, QStringLiteral("CSOSN"),
                    usaInfoNaoContribuinte ? CampoProduto("CSOSN_CFE") : CampoProduto("CSOSN"));
        // A purchase with a unit selected in the combo starts at UN; otherwise the product's own
        // unit is used.
        DefineCampo(l, QStringLiteral("UNI_MEDIDA"),
                    !venda && !cbUnidade->currentText().isEmpty() ? QStringLiteral("UN")
                                                                  : CampoProduto("UNI_MEDIDA"));
        DefineCampo(l, QStringLiteral("CENQ"), CampoProduto("CENQ"));
        DefineCampo(l, QStringLiteral("POR_PIS"), QVariant::fromValue(MoedaProduto("PIS")));
        DefineCampo(l, QStringLiteral("POR_COFINS"), QVariant::fromValue(MoedaProduto("COFINS")));
        DefineCampo(l, QStringLiteral("PRC_CUSTO"), QVariant::fromValue(MoedaProduto("PRC_CUSTO")));
        if (venda) {
            DefineCampo(l, QStringLiteral("VLR_MEDIO"), QVariant::fromValue(MoedaProduto("PRC_MEDIO")));
            // The CFe rate class needs both conditions, the customer flag and the parameter set to
            // 1; otherwise the usual class is written.
            DefineCampo(l, QStringLiteral("ID_CTI"),
                        usaInfoNaoContribuinte &&
                                shared::LeParametro(m_conexao, QStringLiteral("TAXA_CFE_NFVENDA")) ==
                                    QLatin1String("1")
                            ? CampoProduto("ID_CTI_CFE")
                            : CampoProduto("ID_CTI"));
            AtribuiFCPUFDestino(m_conexao, l, ContextoTributacao(), {});
        } else if (InteiroCampo(cdsEstoque, QStringLiteral("ID_CTAPLA")) > 0) {
            DefineCampo(l, QStringLiteral("ID_CTAPLA"),
                        InteiroCampo(cdsEstoque, QStringLiteral("ID_CTAPLA")));
        }
        // Comes after the quantity and price written above so that the kit's own values replace
        // them, and before the total so that it counts them.
        if (bkit && m_kit) {
            DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(m_kit->qtdItem));
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(m_kit->vlrItem));
        }
        // Calculated before the price table is tried; AplicaTabelaPrecoItem calculates it again if
        // the table changes the price.
        CalculaTotal();
        // a transfer priced at cost and a return keep their price out of the invoice's price table
        if (!transferencia && !shared::CFOPDevolucaoRetorno(TextoCampo(l, QStringLiteral("CFOP"))))
            AplicaTabelaPrecoItem(false);
        // Both previous quantities start from the final one, so the first exit from the quantity
        // field sees no change by itself.
        cqtd_anterior_ipi = cQtd_Ant = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    }
    MostraAbas();
    // Runs before the composition button is settled below, because it may hide that button.
    AplicaRegrasCFOP();
    MostraLinha();
    if (venda && MoedaProduto("QTD_ATACADO") > Currency() && !bClienteAtacado)
        lblAtacadoQtd->setText(TFunc_PrcAtacado::Info_PrcAtacado(
            InteiroCampo(cdsEstoque, QStringLiteral("TP_PRC_ATACADO")), MoedaProduto("QTD_ATACADO"),
            MoedaProduto("PRC_ATACADO"), CampoProduto("UNI_MEDIDA")));
    else
        lblAtacadoQtd->clear();
    if (venda && m_composicao) {
        const bool composto =
            m_composicao->VerificaComposicao(InteiroCampo(cdsEstoque, QStringLiteral("ID_IDENTIFICADOR")),
                                             InteiroCampo(l, QStringLiteral("NUM_ITEM")));
        // Shown just for a composite product under a CFOP that moves stock. The property keeps the
        // first half of that test, so it can be known later without another lookup.
        btnComposicao->setVisible(composto &&
                                  shared::TipoBaixaEstoqueCFOP(TextoCampo(l, QStringLiteral("CFOP")),
                                                               m_conexao) == QLatin1String("S"));
        btnComposicao->setProperty("composto", composto);
        BloqueiaQtdComposicaoConfirmada(false);
    }
}

// Collects what the tax routines need from the form, read at the moment of the call; a context
// kept while the user changes the CFOP would be stale.
TContextoTributacao TFormCadItem::ContextoTributacao() const
{
    TContextoTributacao ctx;
    ctx.ufEmitente = semitente_uf;
    ctx.ufCliente = scliente_uf.trimmed().toUpper();
    const DataSetState cab = m_hospede.Cabecalho().state();
    ctx.cabecalhoEmEdicao = cab == DataSetState::Edit || cab == DataSetState::Insert;
    // Taken from the combo and not from the line, which receives the code when the user leaves the
    // combo.
    ctx.cfopMostrado = dblCFOP->currentData().toString();
    ctx.transferenciaSaida = shared::CFOPSaidaTransferencia(ctx.cfopMostrado);
    // The codes left in the combo are the permitted ones, so CarregaCFOPs must have filled it
    // before this is called.
    for (int i = 0; i < dblCFOP->count(); ++i)
        ctx.cfopsPermitidos << dblCFOP->itemData(i).toString();
    ctx.naoContribuinte = usaInfoNaoContribuinte;
    ctx.produtoNaoEhServico = InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) != 9;
    ctx.casasDecPreco = shared::CasasDecimaisPreco;
    return ctx;
}

// Applies the invoice's price table to the edited line, or with testar just asks whether it would
// change. It returns false without trying for a purchase, an invoice with no table, a quantity of
// zero or less, or an operation that takes no table.
bool TFormCadItem::AplicaTabelaPrecoItem(bool testar)
{
    ClientDataSet &l = m_hospede.Linhas();
    if (Tag != kModoVenda || m_hospede.Tabela_Preco() <= 0 ||
        MoedaCampo(l, QStringLiteral("QTD_ITEM")) <= Currency() || !m_hospede.NaturezaAplicaTabPreco())
        return false;
    const bool alterou = m_hospede.AplicaTabelaPrecoLinhaEditada(testar);
    // A test leaves the line's total alone, so it is recalculated just for a real change.
    if (alterou && !testar)
        CalculaTotal();
    return alterou;
}

} // namespace tavil::backoffice::items
