// The sale invoice window's header: its frame (emission data, price table, nature of the operation), the
// header shown in the sections, the nature's buttons (future delivery, export data).
#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

namespace tavil::backoffice::sale {

QWidget *TFormNFVenda::MontaCabecalho()
{
    auto *w = new QFrame(this);
    w->setObjectName(QStringLiteral("PanelEmitente"));
    w->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    emissaoNota = new TSecaoEmissaoNFVenda(*this, w, g);
    fraPesqTabelaPrecos = new shared::TfraPesqTabelaPrecos(m_conexao, w);
    fraPesqTabelaPrecos->setObjectName(QStringLiteral("fraPesqTabelaPrecos"));
    fraPesqTabelaPrecos->DataSet_Itens = &m_linhasTabPreco;
    fraPesqTabelaPrecos->hide();
    g->addWidget(fraPesqTabelaPrecos, 0, 8, 1, 2);
    // the store's logo, changed only in the store's registration
    FrFoto1 = new shared::TFrFoto(w);
    FrFoto1->setObjectName(QStringLiteral("FrFoto1"));
    FrFoto1->ImageIcone->setMinimumSize(56, 56);
    FrFoto1->setFixedSize(56, 56);
    // shown as it is (a disabled label would grey it), without the frame's menu
    FrFoto1->ImageIcone->setContextMenuPolicy(Qt::NoContextMenu);
    g->addWidget(FrFoto1, 0, 10, 2, 1);

    natureza = new TNaturezaNFVenda(*this, w, g);
    // ticked or cleared by the user: the CFOP's first digit and the rates follow
    connect(natureza->cbVendaInterna, &QCheckBox::clicked, this, [this] {
        if (natureza->TemNatureza())
            destinatario->AjustaCFOPCliente();
        CalculaImpostos();
    });
    return w;
}

void TFormNFVenda::MostraCabecalho()
{
    const bool antes = dados.estado.bshowing;
    dados.estado.bshowing = true;
    emissaoNota->MostraEmissao();
    transporte->MostraTransporte();
    const QString pres = Campo("IND_PRES").toString().trimmed();
    for (int i = 0; i < destinatario->dbcbxIND_PRES->count(); ++i)
        if (!pres.isEmpty() && destinatario->dbcbxIND_PRES->itemText(i).startsWith(pres))
            destinatario->dbcbxIND_PRES->setCurrentIndex(i);
    destinatario->bitBtnMarketplace->setEnabled(
        IndicadorPresencaInformado(destinatario->dbcbxIND_PRES->currentText()));
    destinatario->DBCheckBoxProd_Rev->setChecked(Campo("PROD_REV").toString() == QLatin1String("N"));
    enderecoEntrega->dbchbxEnderecoEntrega->setChecked(Campo("ENDERECO_ENTREGA").toString() ==
                                                       QLatin1String("S"));
    adicionais->MostraAdicionais();
    natureza->cbVendaInterna->setChecked(dados.estado.cbVendaInterna);
    natureza->EditCFOP->setText(dados.estado.EditCFOP);
    totais->MostraTotais();
    dados.estado.bshowing = antes;
}

void TFormNFVenda::dsNFVendaDataChange()
{
    if (transporte && transporte->btnVeiculo)
        transporte->btnVeiculo->setEnabled(!Campo("ID_TRANSPORTA").isNull() &&
                                           Campo("ID_TRANSPORTA").isValid());
    if (!destinatario)
        return;
    const bool cliente = !destinatario->EditCliente->text().isEmpty();
    destinatario->btnClienteHistorico->setEnabled(cliente);
    if (!dados.estado.Prefatura) {
        destinatario->btnClienteAlterar->setEnabled(cliente);
        destinatario->btnCashback->setEnabled(cliente);
    }
}

void TFormNFVenda::TravaPreFatura()
{
    if (!dados.estado.Prefatura)
        return;
    if (Campo("ID_CLIENTE").toInt() > 0)
        destinatario->PanelCliente->setEnabled(false);
    PanelCalculoImp->setEnabled(false);
    for (QWidget *w :
         {static_cast<QWidget *>(destinatario->BitBtnNovoCliente),
          static_cast<QWidget *>(destinatario->btnClienteAlterar),
          static_cast<QWidget *>(destinatario->btnCashback),
          static_cast<QWidget *>(controlesFaturamento.BitBtnFormasPagamento),
          static_cast<QWidget *>(produtos->BitBtnExcluir), static_cast<QWidget *>(produtos->BitBtnNovo),
          static_cast<QWidget *>(bitbtnImportar), static_cast<QWidget *>(btnDevolucao)})
        if (w)
            w->setEnabled(false);
}

// --- nature of operation --------------------------------------------------------------------------------

void TFormNFVenda::AtualizaBotoesNatureza()
{
    const QString cfopNatureza =
        natureza->cdsNat_Operacao.active() && !natureza->cdsNat_Operacao.isEmpty()
            ? natureza->cdsNat_Operacao.fieldByName(QStringLiteral("CFOP")).asString().trimmed()
            : QString();
    const QString final = cfopNatureza.mid(1, 3);
    BitBtnEntregaFutura->setVisible(final == QLatin1String("116") || final == QLatin1String("117"));
    const bool exportacao = natureza->EditCFOP->text().trimmed().startsWith(QLatin1Char('7'));
    BitBtnExportacao->setVisible(exportacao);
    pnlExportacao->Habilita(exportacao);
    if (btnDevolucao)
        btnDevolucao->setText(shared::CFOPSaidaRemessaRetorno(natureza->EditCFOP->text().trimmed())
                                  ? QStringLiteral("Retorno")
                                  : QStringLiteral("Devolução"));
}

void TFormNFVenda::BitBtnExportacaoClick()
{
    pnlExportacao->Mostra(BitBtnExportacao);
}

void TFormNFVenda::pnlExportacaoClick()
{
    pnlExportacao->hide();
}

void TFormNFVenda::BitBtnEntregaFuturaClick()
{
    // the future-delivery window belongs to the delivery control; it opens when installed
    QWidget *janela = shared::CriaFormulario(QStringLiteral("TFormEntregaFutura"), this);
    if (!janela) {
        shared::MostraMensagem(shared::kTextoNaoDisponivel, platform::MessageKind::Information);
        CalculaImpostos();
        return;
    }
    janela->setProperty("ID_Cliente", Campo("ID_CLIENTE").toInt());
    janela->setProperty("ID_NFVenda", Campo("ID_NFVENDA").toInt());
    // the quantities already on this invoice count as delivered
    ClientDataSet &l = dados.cdsNFV_Item;
    const bool contaItens = janela->metaObject()->indexOfMethod("AddItemNotaAtual(int,double)") >= 0;
    for (l.first(); contaItens && !l.eof(); l.next())
        if (l.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString() != QLatin1String("D"))
            QMetaObject::invokeMethod(
                janela, "AddItemNotaAtual",
                Q_ARG(int, int(l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger())),
                Q_ARG(double, l.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency().toDouble()));
    if (auto *dialogo = qobject_cast<QDialog *>(janela)) {
        const int resultado = executaDialogo(*dialogo);
        // the quantities to deliver now become lines of the invoice
        if (auto *entrega = qobject_cast<sale_imports::TFormEntregaFutura *>(janela);
            entrega && resultado == QDialog::Accepted)
            sale_imports::AdicionaEntregasNaNota(m_conexao, dados, entrega->Entregas());
    }
    delete janela;
    CalculaImpostos();
    produtos->AtualizaBotoesItens();
}

} // namespace tavil::backoffice::sale
