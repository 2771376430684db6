/*
 * Edits the lists of a product record in memory: grid items, batches and serials, plus the mode
 * that decides which of them the form shows. Rows carry a state: a row added on the form is erased
 * outright when removed, a loaded one is marked Excluida and stays in its list, and a changed
 * loaded one becomes Alterada. Actions that can fail answer nullopt when done, a FalhaProduto with
 * text when refused, and an empty FalhaProduto when they stop with nothing to tell the user. The
 * database is read just for document movements and for the use of a batch; nothing is written to
 * it here.
 */
#include "backoffice/registrations/products/product_lists.h"

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// An identifier of 0 or less belongs to a row not stored yet, so it has no movements and neither
// the callback nor the default lookup runs.
bool Movimentos(bool (*temMovimentos)(int), int idIdentificador)
{
    if (idIdentificador <= 0)
        return false;
    return temMovimentos ? temMovimentos(idIdentificador) : shared::ProdutoTemMovimentos(idIdentificador);
}

FalhaProduto Recusa(const QString &mensagem, const QString &foco, MessageKind tipo = MessageKind::Information,
                    PaginaProduto pagina = PaginaProduto::Nenhuma)
{
    return FalhaProduto{mensagem, tipo, pagina, foco};
}

// An empty date passes, since both batch dates are optional at this point; 2000 and 2100
// themselves are accepted.
bool AnoValido(const QDate &d)
{
    return !d.isValid() || (d.year() >= 2000 && d.year() <= 2100);
}

} // namespace

// Settles estoque.gradeSerie first and then derives the tabs from it, so the form must follow the
// returned mode, which can differ from `escolha`.
TModoProduto AlteraGradeSerie(TCadastroProduto &cadastro, QChar escolha, TInteracaoProduto &interacao,
                              bool (*temMovimentos)(int))
{
    TModoProduto modo;
    auto &estoque = cadastro.estoque;
    if (escolha == QLatin1Char(kGradeSerial)) {
        auto &item = cadastro.atual();
        // A product already serial skips the checks, so choosing the mode again neither asks nor
        // resets anything.
        if (estoque.gradeSerie != QLatin1String("S")) {
            if (Movimentos(temMovimentos, item.idIdentificador)) {
                interacao.informa(
                    QStringLiteral("Somente é possível alterar para o tipo serial se o estoque estiver "
                                   "sem movimentação."),
                    MessageKind::Warning);
                // A refusal ends in "N" even when the product was a grid before the choice.
                estoque.gradeSerie = QStringLiteral("N");
            } else if (item.qtdAtual > Currency(0)) {
                interacao.informa(
                    QStringLiteral("Somente é possível alterar para o tipo serial se o estoque estiver "
                                   "zerado."),
                    MessageKind::Warning);
                if (interacao.pergunta(QStringLiteral("Deseja zerar a quantidade?"),
                                       QStringLiteral("Atenção"))) {
                    item.qtdAtual = Currency(0);
                    estoque.gradeSerie = QStringLiteral("S");
                } else {
                    estoque.gradeSerie = QStringLiteral("N");
                }
            } else {
                estoque.gradeSerie = QStringLiteral("S");
            }
        }
        // Tests the settled mode, not the choice: after a refusal or a "No" this is "N" and the
        // batch tab shows instead of the serial one.
        if (estoque.gradeSerie == QLatin1String("S")) {
            modo.abaSeriais = true;
            modo.quantidadeEditavel = false; // the quantity of a serial product is the number of its serials
        } else {
            modo.abaLotes = true;
        }
    } else if (escolha == QLatin1Char(kGradeCorTamanho)) {
        // Compares with the mode the product was loaded with, because estoque.gradeSerie may
        // already have been changed on the form.
        const bool eraNenhum = cadastro.carregado && cadastro.carregado->gradeSerie == QLatin1String("N");
        estoque.gradeSerie = QStringLiteral("G");
        modo.abaGrade = true;
        // A stored plain product that becomes a grid with a single visible item gets that item
        // active again. Rows marked removed are passed over, and a row added on the form keeps its
        // state, as it has no stored row to update.
        if (!cadastro.novo() && eraNenhum && cadastro.itensVisiveis().size() == 1) {
            for (auto &i : cadastro.itens)
                if (i.estado != EstadoLinha::Excluida && i.status == QLatin1String("I")) {
                    i.status = QStringLiteral("A");
                    if (i.estado == EstadoLinha::Carregada)
                        i.estado = EstadoLinha::Alterada;
                }
        }
    } else {
        estoque.gradeSerie = QStringLiteral("N");
        modo.abaLotes = true;
    }
    // The first character is what the radio group gets; the empty test guards at(0).
    modo.gradeSerie = estoque.gradeSerie.isEmpty() ? QLatin1Char('N') : estoque.gradeSerie.at(0);
    return modo;
}

bool IncluiItemGrade(TCadastroProduto &cadastro)
{
    if (!cadastro.grade())
        return false;
    // A copy by value, taken before push_back can move the items. Whatever is not cleared below
    // carries over from the current item.
    TItemProduto novo = cadastro.itens.empty() ? TItemProduto{} : cadastro.atual();
    novo.idIdentificador = 0;
    novo.estado = EstadoLinha::Incluida;
    novo.codBarra.clear();
    novo.referencia.clear();
    novo.qtdAtual = Currency(0);
    novo.idNivel1 = novo.idNivel2 = 0;
    novo.descNivel1.clear();
    novo.descNivel2.clear();
    // The loaded values go too, or the new row would carry the stored quantity and bar code of the
    // item it was copied from.
    novo.qtdAtualCarregada = Currency(0);
    novo.codBarraCarregado.clear();
    // Batches, serials, similar products and pending photos belong to the source item and must not
    // be duplicated under the new one.
    novo.lotes.clear();
    novo.seriais.clear();
    novo.similares.clear();
    novo.fotosPendentes.clear();
    cadastro.itens.push_back(novo);
    cadastro.itemAtual = int(cadastro.itens.size()) - 1;
    return true;
}

// One level above 0 is enough: colour 3 with size 0 passes, 0 with 0 is refused. Outside grid mode
// the level check is skipped but the row is still marked as changed.
std::optional<FalhaProduto> ConfirmaItemGrade(TCadastroProduto &cadastro)
{
    auto &item = cadastro.atual();
    if (cadastro.grade()) {
        if (item.idNivel1 <= 0 && item.idNivel2 <= 0)
            return Recusa(QStringLiteral("É necessário preencher pelo menos um dos campos (cor ou tamanho)"),
                          QStringLiteral("DBLookupComboBoxCor"), MessageKind::Warning, PaginaProduto::Grade);
        item.controlaLoteVenda = QStringLiteral("N");
        item.controlaLocais = QStringLiteral("N");
    }
    // An added row must stay Incluida; marking it Alterada would lose the fact that it is not
    // stored yet.
    if (item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
    return std::nullopt;
}

std::optional<FalhaProduto> ExcluiItemGrade(TCadastroProduto &cadastro, TInteracaoProduto &interacao,
                                            bool compartilhamento, bool (*temMovimentos)(int))
{
    // Nothing to remove counts as done. This also covers the state left when the last visible item
    // goes, where itemAtual is 0 over an empty list or a removed row.
    if (cadastro.itens.empty() || cadastro.atual().estado == EstadoLinha::Excluida)
        return std::nullopt;
    if (compartilhamento)
        return Recusa(QStringLiteral("Com o recurso Central de Compartilhamento ativado é permitido apenas "
                                     "inativação do cadastro."),
                      QString());
    // "No" answers an empty failure, so the caller can tell it from a removal without showing a
    // message.
    if (!interacao.pergunta(QStringLiteral("Confirma a exclusão?"), QStringLiteral("Exclusão de grade")))
        return FalhaProduto{};
    auto &item = cadastro.atual();
    if (item.estado == EstadoLinha::Incluida) {
        // The erase invalidates `item`, which is not used after this point.
        cadastro.itens.erase(cadastro.itens.begin() + cadastro.itemAtual);
    } else if (Movimentos(temMovimentos, item.idIdentificador)) {
        return Recusa(
            QStringLiteral("Produto com movimentação no estoque.\rUtilize as rotinas de nota/cupom fiscal."),
            QString(), MessageKind::Warning);
    } else {
        item.estado = EstadoLinha::Excluida;
    }
    // The first row still shown becomes current.
    cadastro.itemAtual = 0;
    // With the states Excluida, Carregada, Incluida the current item becomes 1. If no row is left
    // to show, it stays 0.
    for (size_t i = 0; i < cadastro.itens.size(); ++i)
        if (cadastro.itens[i].estado != EstadoLinha::Excluida) {
            cadastro.itemAtual = int(i);
            break;
        }
    return std::nullopt;
}

// `item` must already hold the batch at `indice` with its new values; the checks run in order and
// the first one that fails is answered.
std::optional<FalhaProduto> ValidaLote(const TItemProduto &item, int indice, const QString &numAnterior)
{
    const TLoteProduto &lote = item.lotes.at(size_t(indice));
    if (lote.numLote.trimmed().isEmpty())
        return FalhaProduto{};
    const bool novo = lote.estado == EstadoLinha::Incluida && numAnterior.isEmpty();
    // An edit that keeps the number skips the search for duplicates, so changing just the dates of
    // a batch does not compare it again.
    if (novo || (lote.estado != EstadoLinha::Excluida && lote.numLote != numAnterior)) {
        // The comparison is exact, so "L1" and "l1" are two batches. Rows marked removed are still
        // in the list and count as well.
        for (size_t i = 0; i < item.lotes.size(); ++i)
            if (int(i) != indice && item.lotes[i].numLote == lote.numLote)
                return Recusa(QStringLiteral("Este lote já foi informado para este produto."),
                              QStringLiteral("NUM_LOTE"));
    }
    if (!AnoValido(lote.dtValidade))
        return Recusa(QStringLiteral("Informe o ano entre 2000 e 2100."), QStringLiteral("DT_VALIDAD"));
    if (!AnoValido(lote.dtFabricacao))
        return Recusa(QStringLiteral("Informe o ano entre 2000 e 2100."), QStringLiteral("DT_FABRICACAO"));
    // An empty date counts as the earliest: a manufacturing date needs an expiry date.
    if (lote.dtFabricacao.isValid() && (!lote.dtValidade.isValid() || lote.dtFabricacao > lote.dtValidade))
        return Recusa(QStringLiteral("A data de fabricação não pode ser maior que a data de validade."),
                      QStringLiteral("DT_FABRICACAO"));
    return std::nullopt;
}

// Builds the result in a copy of the item, because ValidaLote needs to see the batch in its place
// in the list. The real list is replaced after the check passes, which is what keeps a refusal
// free of side effects.
std::optional<FalhaProduto> GravaLoteNaLista(TItemProduto &item, int indice, TLoteProduto lote)
{
    TItemProduto copia = item;
    QString anterior;
    if (indice < 0) {
        // The provisional id is one above the highest in this item: ids 4 and 9 give 10, an empty
        // list gives 1.
        int maior = 0;
        for (const auto &l : item.lotes)
            maior = std::max(maior, l.idLote);
        lote.idLote = maior + 1;
        lote.estado = EstadoLinha::Incluida;
        copia.lotes.push_back(lote);
        indice = int(copia.lotes.size()) - 1;
    } else {
        const TLoteProduto &atual = item.lotes.at(size_t(indice));
        anterior = atual.numLote;
        // The id and the state come from the row being edited, whatever the caller filled in. A
        // row added on the form stays Incluida after the edit.
        lote.idLote = atual.idLote;
        lote.estado = atual.estado == EstadoLinha::Carregada ? EstadoLinha::Alterada : atual.estado;
        copia.lotes[size_t(indice)] = lote;
    }
    if (auto f = ValidaLote(copia, indice, anterior))
        return f;
    item.lotes = std::move(copia.lotes);
    return std::nullopt;
}

// The number is stored trimmed, and the quantity moves together with the list because a serial
// product's stock is its count of serials.
std::optional<FalhaProduto> IncluiSerial(TItemProduto &item, const QString &numero, bool permitido)
{
    if (!permitido)
        return Recusa(QStringLiteral("Produto com movimentação no estoque \rou data diferente do cadastro do "
                                     "produto. \r\rUtilize a rotina de nota fiscal de compra."),
                      QStringLiteral("DBGridSerial"));
    if (numero.trimmed().isEmpty())
        return FalhaProduto{};
    TSerialProduto s;
    // A position-based number: with three serials listed the new one gets 4.
    s.idSerial = int(item.seriais.size()) + 1;
    s.numSerial = numero.trimmed();
    item.seriais.push_back(s);
    item.qtdAtual += Currency(1);
    return std::nullopt;
}

// Renames in place, so the quantity does not change. A serial that may not be edited is refused
// with an empty failure, the same answer as a blank number.
std::optional<FalhaProduto> AlteraSerial(TItemProduto &item, int indice, const QString &numero)
{
    TSerialProduto &s = item.seriais.at(size_t(indice));
    if (!SerialEditavel(s) || numero.trimmed().isEmpty())
        return FalhaProduto{};
    s.numSerial = numero.trimmed();
    if (s.estado == EstadoLinha::Carregada)
        s.estado = EstadoLinha::Alterada;
    return std::nullopt;
}

// Asks first and queries afterwards, so a "No" costs no database access.
std::optional<FalhaProduto> ExcluiLote(platform::db::Connection &conexao, TItemProduto &item, int indice,
                                       TInteracaoProduto &interacao)
{
    if (!interacao.pergunta(QStringLiteral("Confirma a exclusão ?"),
                            QStringLiteral("Remoção do lote selecionado")))
        return FalhaProduto{};
    TLoteProduto &lote = item.lotes.at(size_t(indice));
    // Fetches at most one row, as the question is just whether the batch appears in the table. The
    // id goes as a parameter; a table name cannot be one, hence the arg().
    auto usado = [&](const char *tabela) {
        // Table names from this list only.
        platform::db::Query q(
            conexao,
            QStringLiteral("select first 1 ID_LOTE from %1 where ID_LOTE = :ID").arg(QLatin1String(tabela)));
        q.param(QStringLiteral("ID")).setInteger(lote.idLote);
        q.open();
        return !q.eof();
    };
    // The id of a batch added on the form is provisional and could match a stored batch of another
    // product, so the usage tables are not consulted for it.
    if (lote.estado != EstadoLinha::Incluida) {
        // Sales are looked up before purchases; a batch with both gets the sale message.
        if (usado("TB_NFV_LOTE") || usado("TB_CUPOM_ITEM_LOTE"))
            return Recusa(QStringLiteral("Não é possivel excluir o lote, pois já foi efetuada venda."),
                          QString());
        if (usado("TB_NFC_ITEM_LOTE"))
            return Recusa(QStringLiteral("Não é possivel excluir o lote, existe movimentação de compra."),
                          QString());
    }
    if (lote.estado == EstadoLinha::Incluida)
        item.lotes.erase(item.lotes.begin() + indice);
    else
        lote.estado = EstadoLinha::Excluida;
    return std::nullopt;
}

// A purchase invoice number of blanks counts as none.
bool SerialEditavel(const TSerialProduto &serial)
{
    return serial.status == QLatin1String("A") && serial.nfCompra.trimmed().isEmpty();
}

std::optional<FalhaProduto> ExcluiSerial(TItemProduto &item, int indice, TInteracaoProduto &interacao)
{
    TSerialProduto &serial = item.seriais.at(size_t(indice));
    // The sold test comes before SerialEditavel so that this case gets a message; other serials
    // that cannot be edited are refused silently.
    if (DescricaoStatusSerial(serial.status) == QLatin1String("VENDIDO"))
        return Recusa(QStringLiteral("Não é possível excluir serial vendido."), QString());
    if (!SerialEditavel(serial) || serial.numSerial.trimmed().isEmpty())
        return FalhaProduto{}; // the button is disabled for it
    if (!interacao.pergunta(QStringLiteral("Confirma a exclusão ?"),
                            QStringLiteral("Remoção do serial selecionado")))
        return FalhaProduto{};
    if (serial.estado == EstadoLinha::Incluida)
        item.seriais.erase(item.seriais.begin() + indice);
    else
        serial.estado = EstadoLinha::Excluida;
    // The division keeps whole units, so less than one unit is left as it is and the quantity
    // cannot go below zero: 3 becomes 2, 0.50 stays 0.50.
    if (item.qtdAtual.raw() / Currency::Scale > 0)
        item.qtdAtual = item.qtdAtual - Currency(1);
    return std::nullopt;
}

// Compares the whole number, not a part of it, and trims neither side.
int BuscaLote(const QStringList &numeros, const QString &texto)
{
    for (int i = 0; i < numeros.size(); ++i)
        if (numeros[i].compare(texto, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString MensagemLoteNaoEncontrado(const QString &texto)
{
    return QStringLiteral("O lote \"%1\" não foi encontrado.").arg(texto);
}

// For the rows A1, B2, A3 and the text "a", starting at row 0: the first search stays on 0, the
// next goes to 2, the one after that reaches the end and asks, and Yes leads back to 0.
int ProcuraSerial(const QStringList &numeros, int atual, const QString &texto, bool campoInteiro, bool &emConsulta,
                  TInteracaoProduto &interacao)
{
    // This branch leaves `emConsulta` as it was and searches from the top whatever the current row
    // is.
    if (campoInteiro) {
        const int i = numeros.indexOf(texto);
        if (i < 0)
            interacao.informa(QStringLiteral("Serial não encontrado."), platform::MessageKind::Information);
        return i;
    }
    auto contem = [&](int i) { return numeros[i].contains(texto, Qt::CaseInsensitive); };
    // `atual` may be -1 or beyond a list that has shrunk; it is used as an index only when this
    // holds.
    const bool valido = atual >= 0 && atual < numeros.size();
    if (!emConsulta && valido && contem(atual)) {
        emConsulta = true;
        return atual;
    }
    emConsulta = true;
    int i = valido ? atual : 0;
    // Steps past a current row that matches, or the search would find it again and never advance.
    if (valido && contem(i))
        ++i;
    for (; i < numeros.size(); ++i)
        if (contem(i))
            return i;
    // "No" also answers -1, but `emConsulta` stays true, so the following search continues instead
    // of keeping the current row.
    if (!interacao.pergunta(QStringLiteral("Não encontrado. Procurar a partir do início?"), QStringLiteral("Atenção")))
        return -1;
    for (i = 0; i < numeros.size(); ++i)
        if (contem(i))
            return i;
    // Nothing anywhere: the question is not asked again.
    interacao.informa(QStringLiteral("Serial não encontrado."), platform::MessageKind::Information);
    return -1;
}

QString ModoBaixaLote(const QString &escolha)
{
    return escolha == QLatin1String("Manual") ? QStringLiteral("M") : QStringLiteral("A");
}

// Inverse of ModoBaixaLote: "M" gives 1, blanks around it ignored, and an empty or unknown mode
// falls back to 0.
int IndiceModoBaixaLote(const QString &modo)
{
    return modo.trimmed() == QLatin1String("M") ? 1 : 0;
}

} // namespace tavil::backoffice
