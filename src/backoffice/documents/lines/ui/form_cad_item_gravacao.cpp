// The line-item editor's OK sequence and the purchase line's checks and write.
#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

// Runs the checks in order, and each refusal returns with the editor open and the line not posted.
// Some columns are written between the checks, so after a refusal they stay in the line's edit
// buffer and the next OK goes over them again. The post, the copying of serials and lots to the
// host and accept() come only once everything has passed.
void TFormCadItem::BitBtnGravarClick()
{
    ClientDataSet &l = m_hospede.Linhas();
    if (cdsEstoque.isEmpty())
        return;
    // OK while the list is open takes its current row first.
    if (DBGridProdutos->isVisible()) {
        // Choosing the row can fail to settle on a product. The list then stays visible, and that
        // is the sign to stop here.
        EscolheProdutoDaLista();
        if (DBGridProdutos->isVisible())
            return;
    }
    // Only a browsing line is put into edit. A new line must keep its Insert state, because the
    // step before the post relies on it to fill the invoice id.
    if (l.state() == DataSetState::Browse)
        l.edit();
    const bool venda = Tag == kModoVenda;
    const QString cfop = TextoCampo(l, QStringLiteral("CFOP"));
    if (venda) {
        TVendaConferida v;
        v.cfop = cfop;
        const auto *promo = cdsEstoque.findField(QStringLiteral("PRC_PROMOCIONAL"));
        if (promo && !promo->isNull())
            v.prcPromocional = promo->asCurrency();
        v.bloqueiaDescontoPromocao = BloqueiaDescontoPromocao;
        v.qtdItem = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
        v.vlrTotal = MoedaCampo(l, QStringLiteral("VLR_TOTAL"));
        v.vlrUnit = MoedaCampo(l, QStringLiteral("VLR_UNIT"));
        // weapons: one unit, its serial (the last one checked), barrel serial and description
        v.arma = !controles->gbArmas->isHidden() && controles->ComboBoxIndicadorTipoArma->currentIndex() >= 0;
        // isHidden() tells whether the weapon box itself was hidden. isVisible() would also be
        // false whenever another tab is in front, and the weapon would then go unchecked.
        if (v.arma) {
            v.serialArma = seriais->UltimoMarcado();
            v.serieCano = controles->DBEditSerieCano->text().trimmed();
            v.descricaoArma = controles->DBMemoDescArma->toPlainText().trimmed();
        }
        if (MostraRecusa(ConfereItem::Promocao(v)))
            return;
        if (LinhaComST(TextoCampo(l, QStringLiteral("CST")), TextoCampo(l, QStringLiteral("CSOSN")),
                       shared::CFOPDevolucaoRetorno(cfop)))
            m_hospede.MarcaTemST();
        if (MostraRecusa(ConfereItem::Venda(v)))
            return;
        const bool arma = v.arma;
        const QString serialArma = v.serialArma;
        DefineCampo(l, QStringLiteral("ID_TIPO_ITEM"),
                    InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")));
        // Without a chosen type the combo's index is -1, and that is what the column receives; the
        // serial is blanked along with it, so an earlier weapon does not linger on the line.
        DefineCampo(l, QStringLiteral("ARMA_TIPO"), controles->ComboBoxIndicadorTipoArma->currentIndex());
        DefineCampo(l, QStringLiteral("ARMA_NUMERO_SERIE"), arma ? serialArma : QString());
        // An earlier OK may have been refused after the wholesale step, so its leftovers are
        // dropped before the step runs again. bAtacado is read further down by the discount check.
        m_atacadoPendente.clear();
        bAtacado = false;
        if (MoedaProduto("QTD_ATACADO") > Currency() && !bClienteAtacado)
            AtribuirPrecoAtacado_Venda();
        if (m_composicao && btnComposicao->property("composto").toBool()) {
            const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
            const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
            const Currency qtd = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
            bool cancelou = false;
            // several compositions to choose from: the dialog asks which one first
            if (!m_dlgComposicao &&
                std::none_of(m_composicao->cdsProduzir.begin(), m_composicao->cdsProduzir.end(),
                             [&](const TProduzir &p) { return p.numItem == numItem; })) {
                // The dialog is opened here only if the user has not already been through it and
                // nothing is listed to produce for this line number. Even then it takes a
                // selection that is not the sole candidate and a quantity to produce above zero.
                m_composicao->VerificaComposicao(ident, numItem);
                if (m_composicao->iIDsComposicao !=
                        QString::number(m_composicao->iIDComposicao_Selecionada) &&
                    m_composicao->getQtd_Produzir(ident, numItem, qtd) > Currency()) {
                    CriaDialogoComposicao();
                    ExecutaComposicao(*m_dlgComposicao);
                    cancelou = m_dlgComposicao->Cancelou;
                }
            }
            bool aceito = false;
            // A cancelled dialog skips the confirmation and counts as not accepted. The silent
            // abort is a different outcome: it returns with the editor open and the composition
            // kept, while a plain refusal clears the composition and closes the editor.
            try {
                aceito = !cancelou && m_composicao->ConfirmaComposicao(
                                          m_composicao->iIDComposicao_Selecionada, numItem, ident, qtd);
            } catch (const EAbortSilencioso &) {
                return;
            }
            if (!aceito) {
                // a refused composition takes the line out of the invoice
                m_composicao->LimpaComposicao(numItem);
                reject();
                return;
            }
        }
    }
    // Written on every OK, with 0 for a line without a kit, so an earlier kit id does not survive
    // a change of product. Testing m_kit as well keeps the empty optional from being dereferenced.
    DefineCampo(l, QStringLiteral("ID_KIT"), bkit && m_kit ? m_kit->idKit : 0);
    if (venda)
        shared::GravaParametro(
            m_conexao, QStringLiteral("NFV_ICMS_IPI_MANUAL"),
            impostosManuais->chbxImpostoManual->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
            QStringLiteral("Item NFVenda - Lembrar a opção - marcada ou desmarcada"), 0, true);
    // ValidaEGravaItem
    if (MostraRecusa(
            ConfereItem::ValorUnitario(ValorLinha(l, l.recNo() - 1, QStringLiteral("VLR_UNIT")).isNull())))
        return;
    if (venda) {
        // The discount to authorize is the drop from the reference price plus the typed discount.
        // With a reference of 100, a unit price of 90 and VLR_DESC 5, it is 10 + 5 = 15. A unit
        // price above the reference makes the difference negative and offsets the typed discount.
        Currency dif = PrecoRef() - MoedaCampo(l, QStringLiteral("VLR_UNIT"));
        if (shared::CFOPDevolucaoRetorno(cfop) || shared::CFOPSaidaTransferencia(cfop))
            dif = Currency();
        // Selling at exactly the wholesale price is not a discount. With a reference of 100 and a
        // wholesale price of 80, a unit price of 80 gives 20 on both sides and counts as 0; a unit
        // price of 75 gives 25 against 20, so the whole 25 still needs authorization.
        if (bAtacado && dif == PrecoRef() - MoedaProduto("PRC_ATACADO"))
            dif = Currency();
        const Currency desconto = MoedaCampo(l, QStringLiteral("VLR_UNIT")).isZero()
                                      ? Currency()
                                      : MoedaCampo(l, QStringLiteral("VLR_DESC")) + dif;
        // A denied discount does not stop the OK: the unit price goes back to the reference, the
        // total is recalculated and the remaining checks run on the restored price.
        if (!shared::AutorizaDescontoGerente(desconto, PrecoRef())) {
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(PrecoRef()));
            CalculaTotal();
        }
    }
    if (MostraRecusa(
            ConfereItem::Quantidade(MoedaCampo(l, QStringLiteral("QTD_ITEM")), bComplemento, bAjusteCompra)))
        return;
    if (CampoProduto("GRADE_SERIE") == QLatin1String("S") &&
        MostraRecusa(ConfereItem::Seriais(MoedaCampo(l, QStringLiteral("QTD_ITEM")),
                                          seriais->SeriaisMarcados(),
                                          shared::TipoBaixaEstoqueCFOP(cfop, m_conexao))))
        return;
    if (venda) {
        DefineCampo(l, QStringLiteral("INCLUIR_FATURA"),
                    chbxIncluirFatura->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        // The flag is set to "S" first and turned back to "N", with both amounts zeroed, when the
        // manual box is unchecked. Amounts typed by hand therefore stay only while the box is
        // checked.
        DefineCampo(l, QStringLiteral("VALOR_PIS_COFINS_MANUAL"), QStringLiteral("S"));
        if (!impostosManuais->cbPisCofinsManual->isChecked()) {
            DefineCampo(l, QStringLiteral("VLR_PIS"), QVariant::fromValue(Currency()));
            DefineCampo(l, QStringLiteral("VLR_COFINS"), QVariant::fromValue(Currency()));
            DefineCampo(l, QStringLiteral("VALOR_PIS_COFINS_MANUAL"), QStringLiteral("N"));
        }
        // goods need the CSOSN of a Simples Nacional company, the CST of a normal-regime one
        if (InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) != 9) {
            // The column to demand depends on the company's tax regime. An empty name means that
            // no column was determined, and the check then receives an empty value without reading
            // the line.
            const shared::TOpcaoSimples regime = TConsultasItem(m_conexao).OpcaoSimplesEmitente();
            const QString campo = CampoSituacaoTributaria(
                regime, shared::LeParametro(m_conexao, QStringLiteral("EMITENTE_CRT")));
            if (MostraRecusa(ConfereItem::SituacaoTributaria(campo, campo.isEmpty() ? QString()
                                                                                    : TextoCampo(l, campo))))
                return;
        }
        // The FCI is optional: a null or empty one skips the validation, and only a filled one can
        // be refused. recNo() counts from 1 while ValorLinha takes rows from 0, hence the minus
        // one here and below.
        if (!ValorLinha(l, l.recNo() - 1, QStringLiteral("FCI")).toString().isEmpty() &&
            !shared::ValidaFCI(TextoCampo(l, QStringLiteral("FCI")), true)) {
            PageControl1->setCurrentWidget(tsPedidoCompra);
            return;
        }
        // a return, or an imported line with lots chosen by hand: its lots add up to its quantity
        TLotesConferidos lotes;
        lotes.importado = !ValorLinha(l, l.recNo() - 1, QStringLiteral("IMPORTACAO_TIPO")).isNull();
        lotes.controlaLote = CampoProduto("CONTROLA_LOTE_VENDA") == QLatin1String("S");
        lotes.temLotes = !cdsLoteVenda.isEmpty();
        lotes.devolucao = shared::CFOPDevolucaoRetorno(cfop);
        lotes.baixaManual = CampoProduto("BAIXA_LOTE_NFV") == QLatin1String("M");
        // The test for lot control sits in the loop's condition, so for a product without it the
        // sum stays at zero and no row is read.
        for (int row = 0; lotes.controlaLote && row < cdsLoteVenda.recordCount(); ++row)
            lotes.somaLotes += ComoMoeda(ValorLinha(cdsLoteVenda, row, QStringLiteral("QTIDADE")));
        lotes.qtdItem = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
        if (MostraRecusa(ConfereItem::LotesVenda(lotes)))
            return;
        // With a manual IPI amount above zero the line still records the product's own IPI rate in
        // POR_IPI.
        if (impostosManuais->chbxImpostoManual->isChecked() &&
            LeNumero(impostosManuais->KvDBEditVLR_IPI_Manual->text()) > Currency())
            DefineCampo(l, QStringLiteral("POR_IPI"), QVariant::fromValue(MoedaProduto("IPI")));
        // Lots are distributed automatically only for lot-controlled products whose write-off is
        // not manual ("M"). With "M", or on a return without a link to its sale, the lots stay as
        // they were chosen.
        if (CampoProduto("CONTROLA_LOTE_VENDA") == QLatin1String("S") &&
            CampoProduto("BAIXA_LOTE_NFV") != QLatin1String("M") && !bDevSemVinculo) {
            TDistribuicaoLote d;
            d.qtdItem = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
            d.alteracao = sAlteracao == QLatin1String("S");
            d.statusGravacao = TextoCampo(l, QStringLiteral("STATUSGRAVACAO"));
            d.importado = !ValorLinha(l, l.recNo() - 1, QStringLiteral("IMPORTACAO_TIPO")).isNull();
            // what the lots already held when the editor opened
            d.cQtdLoteAuto = cQtd_AbreTela;
            DistribuiQtdLotesVenda(cdsLoteVenda, d, [this] { RecarregaLotesVenda(); });
        }
    }
    if (!venda && !ValidaCompra())
        return;
    // stock places: their total is the line's quantity
    if (CampoProduto("CONTROLA_LOCAIS") == QLatin1String("S") &&
        shared::TipoBaixaEstoqueCFOP(cfop, m_conexao) == QLatin1String("S")) {
        if (MostraRecusa(ConfereItem::Locais(shared::ComparaQuantidadeLocais(
                locais->Locais(), MoedaCampo(l, QStringLiteral("QTD_ITEM"))))))
            return;
    }
    if (MostraRecusa(
            ConfereItem::Desoneracao(TextoCampo(l, QStringLiteral("CST")), desoneracao->MotivoEscolhido())))
        return;
    // The total is worked out again because the steps above may have changed the unit price or the
    // taxes. This is the last point at which the line can be refused before it is posted.
    if (!CalculaTotal())
        return;
    DefineCampo(l, QStringLiteral("INFORMA_ST"),
                MoedaCampo(l, QStringLiteral("VLR_BC_ICMS_ST_DG")) > Currency() ? QStringLiteral("S")
                                                                                : QStringLiteral("N"));
    if (!venda)
        GravaCompra();
    // The state has to be read before the post, which ends the insert. Only a new line takes the
    // id of its invoice, and a new purchase line starts with its unit price as its cost; a changed
    // line keeps both.
    if (l.state() == DataSetState::Insert) {
        DefineCampo(l, venda ? QStringLiteral("ID_NFVENDA") : QStringLiteral("ID_NFCOMPRA"),
                    InteiroCampo(m_hospede.Cabecalho(),
                                 venda ? QStringLiteral("ID_NFVENDA") : QStringLiteral("ID_NFCOMPRA")));
        if (!venda)
            DefineCampo(l, QStringLiteral("PRC_CUSTO"),
                        QVariant::fromValue(MoedaCampo(l, QStringLiteral("VLR_UNIT"))));
    }
    // The line is posted before the wholesale prices go to other lines of the same dataset, so its
    // own edit is closed by then. The serials and lots are handed to the host after the post too,
    // so this method passes none of them on for a refused line.
    l.post();
    locais->atualizarProdutoLocais();
    AplicaAtacadoOutrasLinhas();
    // The host may have no serial or lot dataset, in which case that copy is skipped.
    if (auto *s = m_hospede.Seriais())
        SincronizaCDSSERIAL(CDSEST_SERIAL, *s);
    if (venda) {
        // The filter is lifted only now: the checks above work on the rows it lets through, while
        // the copy to the host has to see all of them.
        cdsLoteVenda.setFiltered(false);
        if (auto *lv = m_hospede.LotesVenda())
            SincronizaCDSLOTEVENDA(cdsLoteVenda, *lv);
    } else if (auto *lc = m_hospede.LotesCompra()) {
        CDSLOTE.setFiltered(false);
        SincronizaCDSLOTE(CDSLOTE, *lc);
    }
    // Comes after the wholesale step, so that the invoice's total includes the other lines it
    // repriced.
    AtualizaTotalNota();
    accept();
}

// True means refused, so callers leave the OK sequence on true. The tab is brought forward before
// the control takes the focus, so that the user sees where the focus went. A refusal that names no
// tab or control only shows its message.
bool TFormCadItem::MostraRecusa(const std::optional<TRecusaItem> &recusa)
{
    if (!recusa)
        return false;
    shared::MostraMensagem(recusa->mensagem, recusa->tipo);
    if (QWidget *aba = ControleDaRecusa(recusa->aba))
        PageControl1->setCurrentWidget(aba);
    if (QWidget *controle = ControleDaRecusa(recusa->controle))
        controle->setFocus();
    return true;
}

QWidget *TFormCadItem::ControleDaRecusa(const QString &nome) const
{
    // The names must match the ones ConfereItem puts into its refusals. A name without a row here
    // gives nullptr: the message still appears, but neither tab nor focus moves. Building the
    // table reads through desoneracao, seriais, controles, lote and locais whatever the name asked
    // for, so those tabs must exist before the first refusal.
    const std::pair<const char *, QWidget *> porNome[] = {
        {"tsSeriais", tsSeriais},
        {"tbControles", tbControles},
        {"tbLocais", tbLocais},
        {"tsDesoneracao", tsDesoneracao},
        {"dblID_MOTIVO_DESO", desoneracao->dblID_MOTIVO_DESO},
        {"CheckListBoxSerial", seriais->CheckListBoxSerial},
        {"DBMemoDescArma", controles->DBMemoDescArma},
        {"DBEditSerieCano", controles->DBEditSerieCano},
        {"KvDBEditUnitario", KvDBEditUnitario},
        {"KvDBEditQuantidade", KvDBEditQuantidade},
        {"dblCSOSN", dblCSOSN},
        {"dblCST", dblCST},
        {"dbgLoteVenda", lote->dbgLoteVenda},
        {"gridLocais", locais->gridLocais},
    };
    for (const auto &[objeto, controle] : porNome)
        if (nome == QLatin1String(objeto))
            return controle;
    return nullptr;
}

bool TFormCadItem::ValidaCompra()
{
    // the purchase steps of the OK checks; false: refused, the line left unposted
    ClientDataSet &l = m_hospede.Linhas();
    // Answers false every time, so that a check can show the message and leave with a single
    // return.
    auto falta = [](const QString &campo) {
        shared::MostraMensagem(QStringLiteral("Campo %1 deve ser preenchido.").arg(campo),
                               MessageKind::Information);
        return false;
    };
    if (cbUnidade->currentText().trimmed().isEmpty()) {
        cbUnidade->setFocus();
        return falta(QStringLiteral("Unidade de Conversão"));
    }
    // a rate above 0 needs its CST, whose combo then takes the focus
    const struct
    {
        const char *aliquota, *cst, *nome, *combo;
    } csts[] = {{"POR_IPI", "CST_IPI", "CST IPI", "DBComboBoxCST_IPI"},
                {"POR_PIS", "CST_PIS", "CST PIS", "DBComboBoxCST_PIS"},
                {"POR_COFINS", "CST_COFINS", "CST COFINS", "DBComboBoxCST_COFINS"}};
    // With POR_IPI at 5 and a blank CST_IPI, the message names "CST IPI" and the focus goes to
    // DBComboBoxCST_IPI on the purchase tab. The combo is looked up by object name: renaming it
    // there without changing this table loses the focus but not the refusal.
    for (const auto &c : csts)
        if (MoedaCampo(l, QString::fromLatin1(c.aliquota)) > Currency() &&
            TextoCampo(l, QString::fromLatin1(c.cst)).trimmed().isEmpty()) {
            falta(QString::fromLatin1(c.nome));
            if (auto *combo = findChild<QComboBox *>(QString::fromLatin1(c.combo))) {
                PageControl1->setCurrentWidget(tsNFCompra);
                combo->setFocus();
            }
            return false;
        }
    // a lot being typed is written first (one without a number is dropped)
    if (!lote->btnLoteOKClick())
        return false;
    // The rows are read after the pending lot has been written, so the lot just typed takes part
    // in the checks below.
    lote->MostraLotesCompra();
    std::vector<TLoteCompraLinha> lotes;
    for (int row = 0; row < CDSLOTE.recordCount(); ++row)
        lotes.push_back({ValorLinha(CDSLOTE, row, QStringLiteral("NUM_LOTE")).toString(),
                         ComoMoeda(ValorLinha(CDSLOTE, row, QStringLiteral("QTD_ENTRADA")))});
    // The unit's combo carries a pair, the conversion factor and then the operation. A unit
    // without the pair, such as one typed as free text, counts as factor 1 and operation 0.
    const QVariantList fator = cbUnidade->currentData().toList();
    const Currency conversor = fator.size() == 2 ? fator[0].value<Currency>() : Currency(1);
    const int operacao = fator.size() == 2 ? fator[1].toInt() : 0;
    const QString recusa = RecusaLotesCompra(lotes, CampoProduto("CONTROLA_LOTE_VENDA") == QLatin1String("S"),
                                             MoedaCampo(l, QStringLiteral("QTD_ITEM")), operacao, conversor);
    if (!recusa.isEmpty()) {
        // The refusal arrives as its text alone, so a repeated lot is recognized by comparing with
        // the shared constant. Rewording one without the other would turn the notice into a
        // warning.
        const bool repetido = recusa == QString::fromUtf8(kMsgLoteRepetido);
        shared::MostraMensagem(recusa, repetido ? MessageKind::Information : MessageKind::Warning);
        PageControl1->setCurrentWidget(tsLote);
        // With no lots at all a new one is started for the user to fill in; otherwise the grid
        // takes the focus so that the existing ones can be corrected.
        if (lotes.empty())
            lote->btnLoteIncluirClick();
        else
            lote->dbgLote->setFocus();
        return false;
    }
    return true;
}

void TFormCadItem::GravaCompra()
{
    // the purchase columns written as the line posts: IPI by its mode, the unit's factor, the cost
    ClientDataSet &l = m_hospede.Linhas();
    compra->GravaIPI(l);
    const QVariantList fator = cbUnidade->currentData().toList();
    // Without the pair both columns keep what the line already had; the 1 and 0 assumed by
    // ValidaCompra serve its check only and are not written.
    if (fator.size() == 2) {
        DefineCampo(l, QStringLiteral("CONVERSOR"), QVariant::fromValue(fator[0].value<Currency>()));
        DefineCampo(l, QStringLiteral("OPERACAO"), fator[1].toInt());
    }
}

} // namespace tavil::backoffice::items
