// The line-item editor's serials, lots, stock locations and composition.
#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

void TFormCadItem::CarregaListaSeriais()
{
    ClientDataSet &l = m_hospede.Linhas();
    const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    const bool movimenta =
        shared::TipoBaixaEstoqueCFOP(TextoCampo(l, QStringLiteral("CFOP")), m_conexao) == QLatin1String("S");
    CheckListBoxSerial->blockSignals(true);
    CheckListBoxSerial->clear();
    for (const TSerialProduto &s : LeSeriaisProduto(m_conexao, ident, movimenta)) {
        if (m_composicao && std::any_of(m_composicao->cdsSeriais.begin(), m_composicao->cdsSeriais.end(),
                                        [&](const TSerialComp &c) { return c.idSerial == s.idSerial; }))
            continue;
        bool desteItem = false, deOutro = false;
        for (int row = 0; row < CDSEST_SERIAL.recordCount(); ++row) {
            if (ValorLinha(CDSEST_SERIAL, row, QStringLiteral("NUM_SERIAL")).toString() != s.numSerial ||
                ValorLinha(CDSEST_SERIAL, row, QStringLiteral("ID_IDENTIFICADOR")).toInt() != ident)
                continue;
            (ValorLinha(CDSEST_SERIAL, row, QStringLiteral("NUM_ITEM")).toInt() == numItem ? desteItem
                                                                                           : deOutro) = true;
        }
        if (deOutro && !desteItem)
            continue;
        auto *item = new QListWidgetItem(s.numSerial, CheckListBoxSerial);
        item->setData(Qt::UserRole, s.idSerial);
        item->setCheckState(desteItem ? Qt::Checked : Qt::Unchecked);
    }
    CheckListBoxSerial->blockSignals(false);
}

void TFormCadItem::CheckListBoxSerialClickCheck(int linha)
{
    auto *item = CheckListBoxSerial->item(linha < 0 ? 0 : linha);
    if (!item)
        return;
    ClientDataSet &l = m_hospede.Linhas();
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    if (item->checkState() == Qt::Checked) {
        if (Tag == kModoVenda) {
            CDSEST_SERIAL.append();
            DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_SERIAL"), item->data(Qt::UserRole).toInt());
            DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_IDENTIFICADOR"),
                        InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
            DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_ITEM"), numItem);
            DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_SERIAL"), item->text());
            CDSEST_SERIAL.post();
        }
    } else if (CDSEST_SERIAL.locate(QStringLiteral("NUM_SERIAL"), item->text())) {
        const bool digitado = InteiroCampo(CDSEST_SERIAL, QStringLiteral("ID_SERIAL")) == 0;
        CDSEST_SERIAL.deleteRecord();
        // a serial typed in this editor leaves the list with its row
        if (Tag != kModoVenda && digitado)
            delete CheckListBoxSerial->takeItem(CheckListBoxSerial->row(item));
    }
    int marcados = 0;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        marcados += CheckListBoxSerial->item(i)->checkState() == Qt::Checked ? 1 : 0;
    if (l.state() == DataSetState::Browse)
        l.edit();
    KvDBEditQuantidade->setText(QString::number(marcados));
    DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(Currency(marcados)));
    KvDBEditQuantidadeExit();
}

void TFormCadItem::MostraLotesCompra()
{
    // the line's purchase lots, those marked for deletion left out
    const int numItem = InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM"));
    CDSLOTE.setFilter([numItem](const platform::dataset::RecordView &r) {
        return r.value(QStringLiteral("NUM_ITEM")).toInt() == numItem &&
               r.value(QStringLiteral("STATUSGRAVACAO")).toString() != QLatin1String("D");
    });
    CDSLOTE.setFiltered(true);
}

void TFormCadItem::btnLoteIncluirClick()
{
    ClientDataSet &l = m_hospede.Linhas();
    if (!btnLoteOKClick())
        return;
    CDSLOTE.append();
    DefineCampo(CDSLOTE, QStringLiteral("STATUSGRAVACAO"), QStringLiteral("I"));
    DefineCampo(CDSLOTE, QStringLiteral("ID_IDENTIFICADOR"),
                InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
    DefineCampo(CDSLOTE, QStringLiteral("NUM_ITEM"), InteiroCampo(l, QStringLiteral("NUM_ITEM")));
    for (const char *zero : {"ID_LOTE", "ID_NFVITEM"})
        DefineCampo(CDSLOTE, QString::fromLatin1(zero), 0);
    for (const char *zero : {"QTD_ENTRADA", "QTD_ATUAL", "QTD_ATUALIZAR"})
        DefineCampo(CDSLOTE, QString::fromLatin1(zero), QVariant::fromValue(Currency()));
    for (QLineEdit *e : {dbedtNUM_LOTE, dbedtDT_FABRICACAO, dbedtDT_VALIDAD, dbedtQTD_ENTRADA}) {
        e->clear();
        e->setEnabled(true);
    }
    btnLoteOK->setEnabled(true);
    dbedtNUM_LOTE->setFocus();
}

bool TFormCadItem::dbedtDT_FABRICACAOExit()
{
    return ConfereDataLote(dbedtDT_FABRICACAO, [](QDate d) {
        return d > QDate::currentDate() ? QStringLiteral("Data de fabricação do lote maior que a data atual.")
                                        : QString();
    });
}

bool TFormCadItem::dbedtDT_VALIDADExit()
{
    return ConfereDataLote(dbedtDT_VALIDAD, [](QDate d) {
        return d < QDate::currentDate() ? QStringLiteral("Data de validade do lote vencida.") : QString();
    });
}

bool TFormCadItem::btnLoteOKClick()
{
    if (CDSLOTE.state() != DataSetState::Insert && CDSLOTE.state() != DataSetState::Edit)
        return true;
    if (!dbedtDT_FABRICACAOExit() || !dbedtDT_VALIDADExit())
        return false;
    bool ok = true;
    const Currency entrada = LeNumero(dbedtQTD_ENTRADA->text(), &ok);
    if (entrada < Currency()) {
        shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                               MessageKind::Warning);
        dbedtQTD_ENTRADA->setText(QStringLiteral("0"));
        dbedtQTD_ENTRADA->setFocus();
        return false;
    }
    const QString numero = dbedtNUM_LOTE->text().trimmed();
    if (numero.isEmpty()) {
        // a row without a number is dropped
        CDSLOTE.cancel();
    } else {
        DefineCampo(CDSLOTE, QStringLiteral("NUM_LOTE"), numero);
        const auto fab = LeData(dbedtDT_FABRICACAO->text());
        const auto val = LeData(dbedtDT_VALIDAD->text());
        DefineCampo(CDSLOTE, QStringLiteral("DT_FABRICACAO"), fab ? QVariant(fab->startOfDay()) : QVariant());
        DefineCampo(CDSLOTE, QStringLiteral("DT_VALIDAD"), val ? QVariant(val->startOfDay()) : QVariant());
        DefineCampo(CDSLOTE, QStringLiteral("QTD_ENTRADA"), QVariant::fromValue(ok ? entrada : Currency()));
        CDSLOTE.post();
    }
    for (QLineEdit *e : {dbedtNUM_LOTE, dbedtDT_FABRICACAO, dbedtDT_VALIDAD, dbedtQTD_ENTRADA}) {
        e->clear();
        e->setEnabled(false);
    }
    btnLoteOK->setEnabled(false);
    btnLoteIncluir->setFocus();
    return true;
}

void TFormCadItem::btnLoteExcluirClick()
{
    if (!btnLoteOKClick())
        return;
    if (CDSLOTE.isEmpty())
        return;
    const int idLote = InteiroCampo(CDSLOTE, QStringLiteral("ID_LOTE"));
    if (idLote > 0) {
        platform::db::Query q(m_conexao);
        q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM TB_NFV_LOTE WHERE ID_LOTE = :L"
                                " UNION ALL SELECT FIRST 1 1 FROM TB_CUPOM_ITEM_LOTE WHERE ID_LOTE = :L"));
        q.param(QStringLiteral("L")).setInteger(idLote);
        q.open();
        if (!q.eof()) {
            shared::MostraMensagem(
                QStringLiteral("Não é possivel excluir o item, pois já foi efetuada venda de lote."),
                MessageKind::Information);
            return;
        }
    }
    if (TextoCampo(CDSLOTE, QStringLiteral("STATUSGRAVACAO")) == QLatin1String("I")) {
        CDSLOTE.deleteRecord();
    } else {
        CDSLOTE.edit();
        DefineCampo(CDSLOTE, QStringLiteral("STATUSGRAVACAO"), QStringLiteral("D"));
        CDSLOTE.post();
    }
}

int TFormCadItem::SeriaisMarcados() const
{
    int marcados = 0;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        marcados += CheckListBoxSerial->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return marcados;
}

shared::TProdutoLocais &TFormCadItem::Locais()
{
    if (shared::TProdutoLocais *l = m_hospede.LocaisEditor())
        return *l;
    if (!m_locaisProprios)
        m_locaisProprios = std::make_unique<shared::TProdutoLocais>(&m_conexao);
    return *m_locaisProprios;
}

void TFormCadItem::MostraLocais()
{
    // the product's places, read once when the line has none yet
    ClientDataSet &l = m_hospede.Linhas();
    shared::TProdutoLocais &locais = Locais();
    const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    locais.produtoLocal.idIdentificador = ident;
    if (locais.produtoLocais.empty()) {
        locais.consultarProdutoLocais(shared::TProdutoLocais::Filtro::SomenteAtivos);
        for (const auto &p : locais.produtoLocais) {
            p->idIdentificador = ident;
            p->idVinculoAlteracao = numItem;
        }
        bAtlzQtdItem_APartirLocais = false;
    }
    const bool antes = m_mostrandoLinha;
    m_mostrandoLinha = true;
    gridLocais->setHorizontalHeaderItem(3, new QTableWidgetItem(Tag == kModoVenda
                                                                    ? QStringLiteral("Qtd. Saída")
                                                                    : QStringLiteral("Qtd. Entrada")));
    gridLocais->setRowCount(int(locais.produtoLocais.size()));
    for (int i = 0; i < gridLocais->rowCount(); ++i) {
        const shared::TProdutoLocal &p = *locais.produtoLocais[std::size_t(i)];
        const QString textos[] = {p.descLocal, Mostra(p.qtdLocal, shared::CasasDecimaisQtde),
                                  Mostra(p.qtdReservada, shared::CasasDecimaisQtde),
                                  Mostra(p.qtdMovimentar, shared::CasasDecimaisQtde)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c < 3)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            gridLocais->setItem(i, c, item);
        }
    }
    m_mostrandoLinha = antes;
}

void TFormCadItem::frameLocaismemLocaisBeforePost(int linha, Currency quantidade)
{
    shared::TProdutoLocais &locais = Locais();
    if (linha < 0 || linha >= int(locais.produtoLocais.size()))
        return;
    if (quantidade < Currency()) {
        shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                               MessageKind::Warning);
        quantidade = Currency();
    }
    locais.produtoLocais[std::size_t(linha)]->qtdMovimentar = quantidade;
    ClientDataSet &l = m_hospede.Linhas();
    const Currency total = locais.getQtdMovimentar();
    if (MoedaCampo(l, QStringLiteral("QTD_ITEM")) < total || bAtlzQtdItem_APartirLocais) {
        if (l.state() == DataSetState::Browse)
            l.edit();
        DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(total));
        bAtlzQtdItem_APartirLocais = true;
        CalculaTotal();
        MostraLinha();
    }
    const bool antes = m_mostrandoLinha;
    m_mostrandoLinha = true;
    if (QTableWidgetItem *item = gridLocais->item(linha, 3))
        item->setText(Mostra(quantidade, shared::CasasDecimaisQtde));
    m_mostrandoLinha = antes;
}

void TFormCadItem::BitBtnSerial_NovoClick()
{
    if (!PerguntaNovoSerial)
        return;
    const std::optional<QString> resposta = PerguntaNovoSerial();
    if (!resposta || resposta->isEmpty())
        return;
    const QString numero = *resposta;
    if (!CheckListBoxSerial->findItems(numero, Qt::MatchExactly).isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Serial já encontra-se na lista."), MessageKind::Information);
        return;
    }
    ClientDataSet &l = m_hospede.Linhas();
    if (!shared::CFOPDevolucaoRetorno(TextoCampo(l, QStringLiteral("CFOP")))) {
        platform::db::Query q(m_conexao);
        q.setSql(
            QStringLiteral("SELECT STATUS FROM TB_EST_SERIAL WHERE ID_IDENTIFICADOR = :ID AND NUM_SERIAL = :N"
                           " AND STATUS <> 'I' ORDER BY STATUS"));
        q.param(QStringLiteral("ID")).setInteger(InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
        q.param(QStringLiteral("N")).setString(numero);
        q.open();
        if (!q.eof()) {
            if (q.field(0).asString() != QLatin1String("V")) {
                shared::MostraMensagem(QStringLiteral("Serial já cadastrado para esse produto."),
                                       MessageKind::Warning);
                return;
            }
            if (shared::CaixaMensagem(
                    QStringLiteral("Serial já cadastrado para esse produto.\rDeseja reativar "
                                   "este serial no estoque?"),
                    QStringLiteral("Verifique"),
                    platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
                platform::AnswerYes)
                return;
        }
    }
    CDSEST_SERIAL.append();
    DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_SERIAL"), 0);
    DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_SERIAL"), numero);
    DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_IDENTIFICADOR"),
                InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
    DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_ITEM"), InteiroCampo(l, QStringLiteral("NUM_ITEM")));
    CDSEST_SERIAL.post();
    CheckListBoxSerial->blockSignals(true);
    auto *item = new QListWidgetItem(numero, CheckListBoxSerial);
    item->setData(Qt::UserRole, 0);
    item->setCheckState(Qt::Checked);
    CheckListBoxSerial->blockSignals(false);
    CheckListBoxSerial->setCurrentItem(item);
    CheckListBoxSerialClickCheck(CheckListBoxSerial->row(item));
}

void TFormCadItem::MaskSerialPesquisaKeyUp(const QString &texto)
{
    if (texto.isEmpty())
        return;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        if (CheckListBoxSerial->item(i)->text().contains(texto, Qt::CaseInsensitive)) {
            CheckListBoxSerial->setCurrentRow(i);
            return;
        }
}

void TFormCadItem::CriaDialogoComposicao()
{
    ClientDataSet &l = m_hospede.Linhas();
    m_composicao->Seleciona_Composicao(m_composicao->iIDsComposicao);
    m_dlgComposicao = std::make_unique<TFComposicao>(
        this, *m_composicao, InteiroCampo(l, QStringLiteral("ID_NFVITEM")),
        InteiroCampo(l, QStringLiteral("NUM_ITEM")), InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")),
        MoedaCampo(l, QStringLiteral("QTD_ITEM")));
    m_dlgComposicao->FormShow();
}

void TFormCadItem::btnComposicaoClick()
{
    if (!m_composicao)
        return;
    if (!m_composicao->bPodeAlterar &&
        QString::number(m_composicao->iIDComposicao_Selecionada) == m_composicao->iIDsComposicao) {
        shared::tFuncoesComposicao::Msg_NaoAlterar(false);
        return;
    }
    if (!m_dlgComposicao)
        CriaDialogoComposicao();
    ExecutaComposicao(*m_dlgComposicao);
    if (m_dlgComposicao->Cancelou && sAlteracao != QLatin1String("S"))
        m_composicao->LimpaComposicao(InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM")));
}

} // namespace tavil::backoffice::items
