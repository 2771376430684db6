// The line-item editor's values: quantity, unit price, discount and totals, the tabs shown and the line
// shown.
#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

// Leaving the discount field: the text is read against the line's quantity and unit price, written
// to the line and then held against the total. False means the field took the focus back; the
// total is worked out and the line shown again only on the accepted path.
bool TFormCadItem::KvDBEditDescExit()
{
    ClientDataSet &l = m_hospede.Linhas();
    const Currency qtd = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    const Currency unit = MoedaCampo(l, QStringLiteral("VLR_UNIT"));
    const std::optional<Currency> desconto = DescontoDigitado(KvDBEditDesc->text(), qtd, unit);
    if (!desconto) {
        shared::MostraMensagem(QString::fromUtf8(kMsgValorInvalido), MessageKind::Warning);
        KvDBEditDesc->setFocus();
        return false;
    }
    // Only a line at rest is put into edit; one being inserted or edited already keeps its state.
    // The other methods that write to the line repeat this test.
    if (l.state() == DataSetState::Browse)
        l.edit();
    DefineCampo(l, QStringLiteral("VLR_DESC"), QVariant::fromValue(*desconto));
    // The typed text gives way to the amount as understood, with two decimals.
    KvDBEditDesc->setText(Mostra(*desconto, 2));
    if (DescontoExcedeTotal(*desconto, qtd, unit)) {
        shared::MostraMensagem(QString::fromUtf8(kMsgDescontoMaior), MessageKind::Information);
        KvDBEditDesc->setFocus();
        return false;
    }
    CalculaTotal();
    MostraLinha();
    return true;
}

// Chooses the tabs from the product's flags and from Tag, sale or purchase. The order of the
// blocks matters: each may pick the current tab and the last one wins, so a product with both
// serials and lots can open on its lots.
void TFormCadItem::MostraAbas()
{
    const bool venda = Tag == kModoVenda;
    PageControl1->setVisible(true);
    const bool serial = CampoProduto("GRADE_SERIE") == QLatin1String("S");
    PageControl1->setTabVisible(PageControl1->indexOf(tsSeriais), serial);
    seriais->BitBtnSerial_Novo->setVisible(serial && !venda);
    if (serial) {
        PageControl1->setCurrentWidget(tsSeriais);
        if (venda) {
            seriais->CarregaListaSeriais();
        } else {
            seriais->ListaSeriaisDaCompra();
        }
        // A product with serials takes no typed quantity. Nothing further down in this method
        // enables the field again.
        KvDBEditQuantidade->setEnabled(false);
    }
    const QString ctrl = CampoProduto("CONTROLEESP");
    // The controls tab needs both a sale and a control code of 1 or 2; on a purchase it is hidden
    // whatever the code.
    PageControl1->setTabVisible(PageControl1->indexOf(tbControles),
                                venda && (ctrl == QLatin1String("1") || ctrl == QLatin1String("2")));
    controles->MostraGrupos(venda, ctrl);
    lote->MostraParte(venda);
    if (!venda && CampoProduto("CONTROLA_LOTE_VENDA") == QLatin1String("S")) {
        PageControl1->setTabVisible(PageControl1->indexOf(tsLote), true);
        lote->MostraLotesCompra();
        // a new purchase line starts its first lot at once
        if (m_hospede.Linhas().state() == DataSetState::Insert &&
            !shared::CFOPDevolucaoRetorno(TextoCampo(m_hospede.Linhas(), QStringLiteral("CFOP")))) {
            PageControl1->setCurrentWidget(tsLote);
            // Only a line without lots gets one started, so running this again on the same new
            // line does not add a second.
            if (CDSLOTE.isEmpty())
                lote->btnLoteIncluirClick();
        }
    }
    PageControl1->setTabVisible(PageControl1->indexOf(tbLocais),
                                CampoProduto("CONTROLA_LOCAIS") == QLatin1String("S"));
    if (CampoProduto("CONTROLA_LOCAIS") == QLatin1String("S"))
        locais->MostraLocais();
    PageControl1->setTabVisible(PageControl1->indexOf(tsDesoneracao), true);
    PageControl1->setTabVisible(PageControl1->indexOf(tsObservacao), true);
    // the import declaration belongs to a purchase line of an import CFOP; the export fields to a sale
    // whose main CFOP exports
    if (!venda)
        compra->ExibeCamposImportacao();
    PageControl1->setTabVisible(PageControl1->indexOf(tsNFVExportacao),
                                venda && MostraAbaExportacao(m_hospede.CFOPPrincipal()));
    st->ExibeAbaST();
    st->ExibeICMSSubstituto();
    // a line brought from a coupon or an NFC-e/SAT already took its lots there: no lot tab, its quantity
    // stays as brought
    const QString origem =
        ValorLinha(m_hospede.Linhas(), m_hospede.Linhas().recNo() - 1, QStringLiteral("IMPORTACAO_TIPO"))
            .toString()
            .trimmed();
    // A null import type reads as empty text, so a line typed by hand is not from a coupon and
    // goes to the second sale branch below.
    const bool doCupom = origem == QLatin1String("0") || origem == QLatin1String("1");
    const auto filtraLotesDaLinha = [this] { FiltraLotesDaLinha(); };
    // Here the lots are only filtered, never loaded: loading would replace what the coupon already
    // settled.
    if (venda && CampoProduto("CONTROLA_LOTE_VENDA") == QLatin1String("S") && doCupom) {
        KvDBEditQuantidade->setEnabled(false);
        filtraLotesDaLinha();
    }
    if (venda && CampoProduto("CONTROLA_LOTE_VENDA") == QLatin1String("S") && !doCupom) {
        PageControl1->setTabVisible(PageControl1->indexOf(tsLote), true);
        ClientDataSet &l = m_hospede.Linhas();
        // The last argument is true for a line with any import type. Types 0 and 1 were ruled out
        // by the condition above, so at this point it means a line brought from some other source.
        lote->PreparaLotesVenda(CampoProduto("BAIXA_LOTE_NFV") == QLatin1String("M"),
                                shared::CFOPDevolucaoRetorno(TextoCampo(l, QStringLiteral("CFOP"))),
                                !ValorLinha(l, l.recNo() - 1, QStringLiteral("IMPORTACAO_TIPO")).isNull());
        const auto carregaLotes = [this] { CarregaLotesVendaDaLinha(); };
        // A line of a linked return keeps the lots it came with; a whole-return line's lots open only when
        // what is returned now is the rest of an earlier return.
        if (shared::CFOPDevolucaoRetorno(TextoCampo(l, QStringLiteral("CFOP"))) && !bDevSemVinculo) {
            if (TextoCampo(l, QStringLiteral("DEV_INTEGRAL")) == QLatin1String("S"))
                lote->pnlLoteVenda->setEnabled(bTotalRestante);
            // The filter comes before the empty test, so that the test asks about this line's lots
            // and not about those of the whole invoice. Lots are loaded only if the line came with
            // none.
            filtraLotesDaLinha();
            if (cdsLoteVenda.isEmpty())
                carregaLotes();
        } else {
            carregaLotes();
        }
        // Loading leaves the filter off, so it is set again before the sum below, which must count
        // this line's lots alone.
        filtraLotesDaLinha();
        Currency doItem;
        for (int row = 0; row < cdsLoteVenda.recordCount(); ++row)
            doItem += ComoMoeda(ValorLinha(cdsLoteVenda, row, QStringLiteral("QTIDADE")));
        // True when the line's lots add up exactly to cQtd_AbreTela: lots of 3 and 2 against 5
        // give true, 3 and 1 give false. With no lots the sum is zero, which matches only a
        // quantity of zero.
        bSomarLoteAut = doItem == cQtd_AbreTela;
        // lots chosen by hand: their tab comes first, on the quantity to take
        if (CampoProduto("BAIXA_LOTE_NFV") == QLatin1String("M")) {
            PageControl1->setCurrentWidget(tsLote);
            lote->FocaQuantidadeBaixar();
        }
    }
}

// The invoice's sale lots as the line sees them: its own.
void TFormCadItem::FiltraLotesDaLinha()
{
    // Both keys are read now and copied into the filter. It does not follow the line dataset when
    // that moves to another row, so this method has to be called again for each line shown.
    const int ident = InteiroCampo(m_hospede.Linhas(), QStringLiteral("ID_IDENTIFICADOR"));
    const int numItem = InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM"));
    cdsLoteVenda.setFilter([numItem, ident](const platform::dataset::RecordView &r) {
        return r.value(QStringLiteral("NUM_ITEM")).toInt() == numItem &&
               r.value(QStringLiteral("ID_IDENTIFICADOR")).toInt() == ident;
    });
    cdsLoteVenda.setFiltered(true);
}

// The product's lots for the line, net of what the invoice's other lines and their compositions take.
void TFormCadItem::CarregaLotesVendaDaLinha()
{
    const ClientDataSet &l = m_hospede.Linhas();
    const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    // Only the value N leaves out lots without balance; any other value, an empty one included,
    // brings them too.
    const bool somenteComSaldo =
        shared::LeParametro(m_conexao, QStringLiteral("EXIBIR_LOTE_QTD_ZERO")) == QLatin1String("N");
    // The filter goes off so that the load can see the lots of the invoice's other lines, not just
    // this line's. It is still off on return, and the callers in this class set it again.
    cdsLoteVenda.setFiltered(false);
    CarregaLotesVenda(cdsLoteVenda, LeLotesProduto(m_conexao, ident, hoje(), somenteComSaldo), ident,
                      numItem);
    // Without a composition object there is nothing more to take off. Otherwise its lots are
    // copied into the plain form the subtraction takes, along with this line's number.
    if (m_composicao) {
        std::vector<TLoteComposicao> comp;
        for (const TLoteComp &c : m_composicao->cdsLotes)
            comp.push_back({c.idLote, c.numItem, c.qtd});
        AbaterSaldoLote_ItensComposicao(cdsLoteVenda, comp, numItem);
    }
}

// A line not recorded yet whose quantity changed takes its lots afresh.
void TFormCadItem::RecarregaLotesVenda()
{
    // The filter is what limits the deletion below to this line. Without it the loop would empty
    // the lots of every line on the invoice.
    FiltraLotesDaLinha();
    // A lot row still being edited is settled before rows are deleted.
    cdsLoteVenda.checkBrowseMode();
    // Each pass removes the first visible row until the filtered view is empty, so no row index
    // has to be kept while the set shrinks.
    while (!cdsLoteVenda.isEmpty()) {
        cdsLoteVenda.first();
        cdsLoteVenda.deleteRecord();
    }
    CarregaLotesVendaDaLinha();
    FiltraLotesDaLinha();
}

// Copies the current line to the controls. It runs after a method has changed the line, so that
// the screen shows what was stored and not what was typed.
void TFormCadItem::MostraLinha()
{
    ClientDataSet &l = m_hospede.Linhas();
    // The earlier value is kept and put back at the end, so a call made from within another
    // showing of the line does not clear the flag too soon.
    const bool antes = m_mostrandoLinha;
    m_mostrandoLinha = true;
    controles->MostraControles();
    desoneracao->MostraMotivo(l);
    if (Tag != kModoVenda) {
        // On a purchase the unit is looked up in the list the combo already has. A unit not found
        // gives -1, which leaves the combo with no selection.
        const int uni = cbUnidade->findText(TextoCampo(l, QStringLiteral("UNI_MEDIDA")));
        cbUnidade->setCurrentIndex(uni);
        compra->MostraIPI(l);
    }
    KvDBEditQuantidade->setText(Mostra(MoedaCampo(l, QStringLiteral("QTD_ITEM")), shared::CasasDecimaisQtde));
    KvDBEditUnitario->setText(Mostra(MoedaCampo(l, QStringLiteral("VLR_UNIT")), shared::CasasDecimaisPreco));
    KvDBEditDesc->setText(Mostra(MoedaCampo(l, QStringLiteral("VLR_DESC")), 2));
    KvDBEditTotalItem->setText(Mostra(MoedaCampo(l, QStringLiteral("VLR_TOTAL")), 2));
    if (Tag == kModoVenda) {
        // On a sale the combo is rebuilt with the line's own unit as its single entry, so there is
        // no other to choose.
        cbUnidade->clear();
        cbUnidade->addItem(TextoCampo(l, QStringLiteral("UNI_MEDIDA")));
    }
    dblCST->setCurrentIndex(dblCST->findText(TextoCampo(l, QStringLiteral("CST"))));
    dblCSOSN->setCurrentIndex(dblCSOSN->findText(TextoCampo(l, QStringLiteral("CSOSN"))));
    MostraLigados();
    impostosManuais->MostraValores(l);
    observacao->MostraObservacao(l);
    if (Tag != kModoVenda) {
        compra->MostraCompra(l);
        planoContas->MostraConta(l);
    }
    m_mostrandoLinha = antes;
}

// Gathers what the calculation needs besides the line itself. A false result shows a message and
// moves the focus to the unit price, but the invoice total is refreshed either way. The calls in
// this class go on without testing the result.
bool TFormCadItem::CalculaTotal()
{
    TCalculoTotal c;
    c.modo = Tag;
    // Product type 9 counts as a service here, and the same type is left out of the stock check
    // when the quantity is entered.
    c.servico = InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) == 9;
    c.complementoOuAjuste = bComplemento || bAjusteCompra;
    c.precoReferencia = PrecoRef();
    if (bkit && m_kit)
        c.precoKit = m_kit->vlrItem;
    const bool ok = CalculaTotalItem(m_hospede.Linhas(), c);
    if (!ok) {
        shared::MostraMensagem(QString::fromUtf8(kMsgValorInvalido), MessageKind::Warning);
        KvDBEditUnitario->setFocus();
    }
    AtualizaTotalNota();
    return ok;
}

void TFormCadItem::AtualizaTotalNota()
{
    // The header's totals while the line is typed, provisional: the invoice computes its own afterwards.
    ClientDataSet &l = m_hospede.Linhas();
    Currency produtos, servicos;
    for (int row = 0; row < l.recordCount(); ++row) {
        produtos += ComoMoeda(ValorLinha(l, row, QStringLiteral("VLR_TOTPROD")));
        servicos += ComoMoeda(ValorLinha(l, row, QStringLiteral("VLR_TOTSERV")));
    }
    // Rounding comes after the sum, not line by line: three lines of 0.004 add up to 0.012 and
    // give 0.01, where rounding each first would give zero.
    produtos = produtos.rounded(2);
    servicos = servicos.rounded(2);
    Currency total = produtos + servicos;
    ClientDataSet &cab = m_hospede.Cabecalho();
    // Header datasets may lack some fields. The three totals are required for writing anything at
    // all; freight type, freight value and discount are optional and read as empty or zero.
    const auto tem = [&cab](const char *nome) { return cab.findField(QString::fromLatin1(nome)) != nullptr; };
    if (cab.active() && !cab.isEmpty() && tem("VLR_TOTPROD") && tem("VLR_TOTSERV") && tem("VLR_TOTAL")) {
        try {
            if (cab.state() == DataSetState::Browse)
                cab.edit();
            DefineCampo(cab, QStringLiteral("VLR_TOTPROD"), QVariant::fromValue(produtos));
            DefineCampo(cab, QStringLiteral("VLR_TOTSERV"), QVariant::fromValue(servicos));
            // the freight of a third party adds up here; the header's discount comes off but for the
            // other freight codes
            const QString frete =
                tem("TIPO_FRETE") ? TextoCampo(cab, QStringLiteral("TIPO_FRETE")).trimmed() : QString();
            const Currency desconto =
                tem("VLR_DESC") ? MoedaCampo(cab, QStringLiteral("VLR_DESC")) : Currency();
            // With lines of 100, freight of 20 and discount of 5, code 2 gives 115, code 1 or no
            // code gives 95, and any other code leaves 100.
            if (frete == QLatin1String("2"))
                total +=
                    (tem("VLR_FRETE") ? MoedaCampo(cab, QStringLiteral("VLR_FRETE")) : Currency()) - desconto;
            else if (frete.isEmpty() || frete == QLatin1String("1"))
                total -= desconto;
            DefineCampo(cab, QStringLiteral("VLR_TOTAL"), QVariant::fromValue(total));
        } catch (const std::exception &) {
            // If a header write fails, the total falls back to the plain sum of the lines, without
            // freight or discount, and is tried once more on its own. A second failure is
            // swallowed so that typing can go on.
            total = produtos + servicos;
            try {
                DefineCampo(cab, QStringLiteral("VLR_TOTAL"), QVariant::fromValue(total));
            } catch (const std::exception &) {
                // the label still shows the lines' sum
            }
        }
    }
    // The label is set even when the header is closed or empty; it then shows the lines' sum
    // alone.
    LabelTotal->setText(QStringLiteral("Total NF - R$ ") + Mostra(total, 2));
}

// Takes the typed quantity through its checks, then the stock, price table, IPI and totals. When
// peloEdit is false, a missing quantity does not pull the focus back, the price table's quantity
// rules are skipped and cQtd_Ant keeps its value.
void TFormCadItem::KvDBEditQuantidadeExit(bool peloEdit)
{
    ClientDataSet &l = m_hospede.Linhas();
    if (cdsEstoque.isEmpty())
        return;
    if (l.state() == DataSetState::Browse)
        l.edit();
    bool ok = false;
    const Currency qtd = LeNumero(KvDBEditQuantidade->text(), &ok);
    // Unreadable, zero and negative quantities all end in this block, but only a negative one is
    // reported and cleared.
    if (!ok || qtd <= Currency()) {
        if (qtd < Currency()) {
            shared::MostraMensagem(QString::fromUtf8(kMsgValorInvalido), MessageKind::Warning);
            KvDBEditQuantidade->clear();
        }
        const bool semQuantidade = bComplemento || bAjusteCompra;
        BitBtnGravar->setEnabled(semQuantidade);
        // any other line needs its quantity before it can go on
        if (!semQuantidade && peloEdit)
            KvDBEditQuantidade->setFocus();
        // A complement or an adjustment may carry no quantity: the 0 typed is the line's (a complement of
        // tax bills no goods), and its value is worked out as for one unit.
        if (ok && qtd.isZero() && semQuantidade) {
            DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(qtd));
            CalculaTotal();
            MostraLinha();
        }
        return;
    }
    const QString unidade = TextoCampo(l, QStringLiteral("UNI_MEDIDA"));
    const QString recusa =
        RecusaVendaFracionada(qtd, unidade, TConsultasItem(m_conexao).VendaFracionada(unidade));
    // A non-empty text is the refusal itself. Returning here leaves the line with the quantity it
    // had.
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Information);
        KvDBEditQuantidade->setFocus();
        return;
    }
    DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(qtd));
    BitBtnGravar->setEnabled(true);
    if (Tag == kModoVenda &&
        shared::LeParametro(m_conexao, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")) == QLatin1String("N") &&
        InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) != 9) {
        const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
        // Sums what the invoice's other lines take of the same product. This line is left out by
        // its number, since its new quantity is added separately below.
        const TOutrasLinhas outras =
            SomaOutrasLinhas(LinhasParaEstoque(l), InteiroCampo(l, QStringLiteral("NUM_ITEM")), ident);
        // The stock must cover the whole outflow, not just this line: a QTD_POSVEN of 2, 5 typed
        // here and 3 on other lines ask for 10.
        const Currency saida = MoedaProduto("QTD_POSVEN") + qtd + outras.outras;
        const QString cfop = TextoCampo(l, QStringLiteral("CFOP"));
        shared::tVerifica_Saldo r;
        shared::VerificaSaldoEstoque(ident, saida, QVariant::fromValue(outras.creditada), cfop, r);
        // Mind the sense of the result: true means the user answered No, and the callers then
        // close the form with code 3.
        auto pergunta = [&](const QString &texto) {
            const auto d = r.Qtd_Desmontar.bTem_Composicao ? std::optional<Currency>(r.Qtd_Desmontar.Qtde)
                                                           : std::nullopt;
            return shared::CaixaMensagem(TextoConfirmaSemSaldo(MoedaProduto("QTD_ATUAL"), d,
                                                               MoedaProduto("QTD_RESERV"), saida, texto),
                                         QStringLiteral("Confirmação"),
                                         platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerNo;
        };
        // Enough stock is tested a second time with the reserved quantity added: an outflow of 10
        // with 4 reserved asks for 14. Failing this only raises a question, and a Yes goes on with
        // saving still enabled. Lines with an import type skip it.
        if (r.Result) {
            shared::tVerifica_Saldo r2;
            if (ValorLinha(l, l.recNo() - 1, QStringLiteral("IMPORTACAO_TIPO")).isNull()) {
                shared::VerificaSaldoEstoque(ident, saida + MoedaProduto("QTD_RESERV"),
                                             QVariant::fromValue(outras.creditada), cfop, r2);
                if (!r2.Result && pergunta(QString::fromUtf8(kPerguntaReserva))) {
                    done(3);
                    return;
                }
            }
        } else {
            // A product whose composition check succeeds passes without a question although its
            // own balance falls short.
            const bool composto = m_composicao && m_composicao->VerificaComposicao(
                                                      ident, InteiroCampo(l, QStringLiteral("NUM_ITEM")));
            if (!composto) {
                if (pergunta(QString::fromUtf8(kPerguntaSemSaldo))) {
                    done(3);
                    return;
                }
                // Yes keeps the form open but not the right to save: the button stays off until a
                // later pass through this method accepts a quantity. The rest of the method still
                // runs, so the totals follow what was typed.
                BitBtnGravar->setEnabled(false);
                // When the line's CFOP moves stock and the invoice's main one does not, the CFOP
                // is the field to change; otherwise it is the quantity.
                if (shared::TipoBaixaEstoqueCFOP(cfop, m_conexao) == QLatin1String("S") &&
                    shared::TipoBaixaEstoqueCFOP(m_hospede.CFOPPrincipal(), m_conexao) ==
                        QLatin1String("N")) {
                    shared::CaixaMensagem(
                        QStringLiteral("Para continuar informe um CFOP que não movimenta estoque"),
                        QStringLiteral("Atenção"), platform::MbOk | platform::MbIconInformation);
                    dblCFOP->setFocus();
                } else {
                    KvDBEditQuantidade->setFocus();
                }
            }
        }
    }
    // a changed line whose price table does not take the new quantity keeps the one it had
    if (Tag == kModoVenda && peloEdit && qtd != cQtd_Ant && sAlteracao == QLatin1String("S") &&
        !m_hospede.PodeAlterarQtdLinha())
        DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(cQtd_Ant));
    // The quantity is read back from the line because the step above may have restored it: with 5
    // before and 8 refused, the line holds 5 again and the table is left alone.
    if (Tag == kModoVenda && peloEdit && MoedaCampo(l, QStringLiteral("QTD_ITEM")) != cQtd_Ant)
        TabelaPrecoNaNovaQuantidade();
    // a purchase IPI typed as a value follows the quantity
    const Currency nova = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    if (Tag != kModoVenda && compra->cbIPI->currentIndex() == 1 && !cqtd_anterior_ipi.isZero() &&
        nova != cqtd_anterior_ipi) {
        // The stored value is scaled from the old quantity to the new: 10 for 4 units becomes 15
        // for 6. The zero test above guards this division.
        DefineCampo(l, QStringLiteral("POR_IPI"),
                    QVariant::fromValue(
                        (MoedaCampo(l, QStringLiteral("POR_IPI")) / cqtd_anterior_ipi * nova).rounded(4)));
        compra->MostraIPI(l);
    }
    // Recorded on every pass that gets this far, so the first one, with no earlier quantity, only
    // sets the base for the next.
    cqtd_anterior_ipi = nova;
    CalculaTotal();
    AplicaTabelaPrecoItem(false);
    // Moved on only now, because the price table steps above compare the new quantity with the old
    // one.
    if (peloEdit)
        cQtd_Ant = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    MostraLinha();
    // a purchase line's stock entry follows the new quantity
    dblUni_medidaExit();
}

// Adjusts price and discount when a sale quantity changes. It relies on cQtd_Ant still holding the
// former quantity, and leaves applying a table that still holds to the caller's later
// AplicaTabelaPrecoItem.
void TFormCadItem::TabelaPrecoNaNovaQuantidade()
{
    ClientDataSet &l = m_hospede.Linhas();
    if (m_hospede.Tabela_Preco() <= 0)
        return;
    const IHospedeItem::TTabelaNaLinha modo = m_hospede.ModoTabelaPreco();
    const Currency qtd = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    const bool aplica = qtd > Currency() && m_hospede.NaturezaAplicaTabPreco() &&
                        m_hospede.TipoTabelaPrecoLinha() != IHospedeItem::kTabelaNaoAltera;
    // the table's test may have posted the line
    if (l.state() == DataSetState::Browse)
        l.edit();
    // a unit-price table starts again from the registered price
    if (modo == IHospedeItem::kTabelaUnitario && aplica)
        DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(PrecoRef()));
    // fewer units that no longer earn the line's table: the table goes, and what it gave with it
    if (qtd < cQtd_Ant && InteiroCampo(l, QStringLiteral("ID_TAB_PRECO")) > 0 && !aplica) {
        // Going from 10 units to 3 that no longer qualify, the line loses its table and then
        // either returns to the reference price or has its discount zeroed, depending on how the
        // table works.
        DefineCampo(l, QStringLiteral("ID_TAB_PRECO"), 0);
        if (modo == IHospedeItem::kTabelaUnitario)
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(PrecoRef()));
        else if (modo == IHospedeItem::kTabelaDesconto)
            DefineCampo(l, QStringLiteral("VLR_DESC"), QVariant::fromValue(Currency()));
        // The totals are redone before the notice, so the line already stands without the table
        // when the user reads it.
        CalculaTotal();
        m_hospede.AvisaTabelaRemovida();
    }
}

bool TFormCadItem::KvDBEditUnitarioExit()
{
    ClientDataSet &l = m_hospede.Linhas();
    if (l.state() == DataSetState::Browse)
        l.edit();
    const Currency unit = LeNumero(KvDBEditUnitario->text());
    // A price beyond the limit is not kept: price and total both become null, so no total from an
    // earlier price remains on the line.
    if (UnitarioForaDoLimite(unit)) {
        shared::MostraMensagem(QString::fromUtf8(kMsgValorInvalido), MessageKind::Warning);
        DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant());
        DefineCampo(l, QStringLiteral("VLR_TOTAL"), QVariant());
        MostraLinha();
        KvDBEditUnitario->setFocus();
        return false;
    }
    // Whether zero is accepted depends on the line's description and on its being a complement. A
    // refusal leaves the stored price untouched.
    if ((unit.isZero() && !AceitaPrecoZero(TextoCampo(l, QStringLiteral("DESCRICAO")), bComplemento))) {
        KvDBEditUnitario->setFocus();
        return false;
    }
    DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(unit));
    CalculaTotal();
    // A table through the unit value priced the line already: the price typed stands as typed.
    if (m_hospede.ModoTabelaPreco() != IHospedeItem::kTabelaUnitario)
        AplicaTabelaPrecoItem(false);
    MostraLinha();
    // no discount on a line without a price
    if (unit.isZero()) {
        // This comes after MostraLinha, which fills the same field from the line and would
        // overwrite the text.
        KvDBEditDesc->setText(QStringLiteral("0,00"));
        KvDBEditDesc->setEnabled(false);
    } else {
        // A purchase always gets the discount field back; a sale does not while PreFaturaCadItem
        // is set.
        KvDBEditDesc->setEnabled(Tag != kModoVenda || !PreFaturaCadItem);
    }
    return true;
}

// Enter on the unit price leads a purchase on to its ICMS field, or to the next control when that
// tab is hidden. On a sale it saves the line, provided the quantity checks left the button
// enabled.
void TFormCadItem::EnterNoUnitario()
{
    if (Tag != kModoVenda) {
        if (tsNFCompra && PageControl1->isTabVisible(PageControl1->indexOf(tsNFCompra))) {
            PageControl1->setCurrentWidget(tsNFCompra);
            // The field is looked up by its object name; if it is not found, the tab still changes
            // and the focus is not moved.
            if (auto *icms = findChild<QLineEdit *>(QStringLiteral("KvDBEditPOR_ICMS")))
                icms->setFocus(Qt::TabFocusReason);
            return;
        }
        focusNextChild();
        return;
    }
    if (BitBtnGravar->isEnabled())
        BitBtnGravarClick();
}

void TFormCadItem::KvDBEditTotalItemChange()
{
    ClientDataSet &l = m_hospede.Linhas();
    const Currency total = LeNumero(KvDBEditTotalItem->text());
    const Currency qtd = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    // A total equal to the stored one is no change by the user, as when MostraLinha fills the
    // field. Stopping here keeps the unit price from being derived again from its own total; a
    // zero quantity could not yield a price at all.
    if (total.isZero() || qtd.isZero() || total == MoedaCampo(l, QStringLiteral("VLR_TOTAL")))
        return;
    if (l.state() == DataSetState::Browse)
        l.edit();
    // Only the unit price is stored, so 100 typed for 8 units changes VLR_UNIT; VLR_TOTAL waits
    // for the next CalculaTotal.
    DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(UnitarioPeloTotal(total, qtd)));
    KvDBEditUnitario->setText(Mostra(UnitarioPeloTotal(total, qtd), 4));
}

void TFormCadItem::KvDBEditQuantidadeChange()
{
    bool ok = false;
    const Currency qtd = LeNumero(KvDBEditQuantidade->text(), &ok);
    // The limit itself still passes; anything above it clears the field and sets the line's
    // quantity to null.
    if (ok && qtd > Currency(999999999)) {
        shared::MostraMensagem(QString::fromUtf8(kMsgValorInvalido), MessageKind::Warning);
        KvDBEditQuantidade->clear();
        DefineCampo(m_hospede.Linhas(), QStringLiteral("QTD_ITEM"), QVariant());
        return;
    }
    // A composition dialog built for another quantity is dropped. The composition data is cleared
    // as well only when the line is not an alteration and already has a number.
    if (ok && qtd != cQtd_Ant && m_dlgComposicao) {
        const int numItem = InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM"));
        if (sAlteracao != QLatin1String("S") && numItem > 0 && m_composicao)
            m_composicao->LimpaComposicao(numItem);
        m_dlgComposicao.reset();
    }
    // Focus tells the user's typing from text set by the program: only typing ends the update of
    // the quantity from the locations.
    if (KvDBEditQuantidade->hasFocus())
        locais->bAtlzQtdItem_APartirLocais = false;
}

// Locks the quantity of an altered line whose composition already has an entry to produce. Nothing
// here undoes the lock. The button property reads as false when it was never set, which ends the
// method at once.
void TFormCadItem::BloqueiaQtdComposicaoConfirmada(bool mostraMensagem)
{
    if (!m_composicao || !btnComposicao->property("composto").toBool() || sAlteracao != QLatin1String("S"))
        return;
    const int numItem = InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM"));
    if (std::none_of(m_composicao->cdsProduzir.begin(), m_composicao->cdsProduzir.end(),
                     [&](const TProduzir &p) { return p.numItem == numItem; }))
        return;
    KvDBEditQuantidade->setReadOnly(true);
    // Read-only alone would still let the field take the focus; this makes Tab and clicks pass it
    // by.
    KvDBEditQuantidade->setFocusPolicy(Qt::NoFocus);
    if (mostraMensagem)
        shared::MostraMensagem(
            QStringLiteral("Item com composição confirmada, a quantidade não pode ser alterada."),
            MessageKind::Information);
}

} // namespace tavil::backoffice::items
