/*
 * Decides whether a product as edited may be saved, and answers with the first failure found or
 * with nothing. ValidaCadastroProduto is the full pass before saving; ConfereCodigoBarras examines
 * the shown item's barcode and relies on ConfereGtin for its check digit, and the small functions
 * test single fields. Questions go through the interaction object of the context, and a failure
 * with an empty message means that the pass stops with no text to show. The checks also change the
 * record: they put loaded values back, complete codes, drop blank serial rows and sort the grid.
 * Their order therefore matters, and changes made before a failure stay in the record.
 */
#include "backoffice/registrations/products/product_checks.h"

#include <algorithm>

#include <QTime>

#include "fiscal/enums/tax_codes.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/text_checks.h"

namespace tavil::backoffice {

using platform::MessageKind;

// Compares the whole text: only this exact pattern counts as restricted, and an empty or different
// one does not.
bool AcessoRestrito(const QString &permissoes)
{
    return permissoes == QLatin1String("01000000");
}

QString TextoNumeroMensagem(Currency valor)
{
    QString t = QString::number(valor.toDouble(), 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

namespace {

// Also the focus of the limit checks and of the unit converter check for serial items.
const QString kCadastroFoco = QStringLiteral("KvDBEditQuantidade");

FalhaProduto falha(const QString &mensagem, MessageKind tipo, PaginaProduto pagina, const QString &foco)
{
    return FalhaProduto{mensagem, tipo, pagina, foco};
}

QString campoPreenchido(const QString &nome)
{
    return QStringLiteral("Campo %1 deve ser preenchido.").arg(nome);
}
QString campoSelecionado(const QString &nome)
{
    return QStringLiteral("Campo %1 deve ser selecionado.").arg(nome);
}

// One of the layout's origin codes (0 to 8).
bool OrigemDaMercadoriaValida(const QString &origem)
{
    bool ok = false;
    fiscal::StrToOrigemMercadoria(ok, origem.trimmed());
    // The flag alone does not decide: an empty origin is refused whatever the conversion reports
    // for it.
    return ok && !origem.trimmed().isEmpty();
}

// Unlike TextoNumeroMensagem, keeps the trailing zeros and groups the thousands in the Brazilian
// manner: 1234.5 with two places gives "1.234,50". Places outside 0 to 4 are brought to the nearer
// end.
QString textoQuantidadeMascara(Currency valor, int casas)
{
    casas = std::clamp(casas, 0, 4);
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(valor.toDouble(), 'f', casas);
}

// A question on a permission: No (or a refused password) puts the loaded value back and stops.
std::optional<FalhaProduto> permissao(const TContextoChecagemProduto &ctx, const QString &texto,
                                      const QString &foco, const std::function<void()> &restaura)
{
    // The password is asked only after a Yes; both must succeed for the changed value to stay.
    if (ctx.interacao->pergunta(texto, QStringLiteral("Atenção")) && ctx.interacao->senhaSupervisor())
        return std::nullopt;
    // Runs before the failure is returned, so the record already holds the former value when the
    // caller refreshes the form.
    restaura();
    return falha(QString(), MessageKind::Information, PaginaProduto::Cadastro, foco);
}

// Multiplies in double, so that an oversized product can be compared with the limit without having
// to fit a Currency.
double produto(Currency a, Currency b)
{
    return a.toDouble() * b.toDouble();
}

} // namespace

// An absent value passes, since being filled in is not this check's concern. 999999999 itself is
// still accepted. With exigePositivo zero and negatives are refused; without it there is no lower
// bound.
std::optional<QString> ValidaFaixaCampo(std::optional<Currency> valor, const QString &nome,
                                        bool exigePositivo)
{
    if (!valor)
        return std::nullopt;
    if (*valor > Currency(999999999) || (exigePositivo && *valor <= Currency(0)))
        return QStringLiteral("Campo %1 inválido.").arg(nome);
    return std::nullopt;
}

// An empty text is a quantity of 0, not an error. The accepted range runs from -99999999 to
// 999999999, both included. On a refusal the value is 0, so the message must be looked at before
// the value is used.
QuantidadeDigitada ConfereQuantidadeDigitada(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {Currency(0), std::nullopt};
    Currency v;
    if (!Currency::tryParse(t, &v) || v > Currency(999999999) || v < Currency(-99999999))
        return {Currency(0), QStringLiteral("Campo %1 inválido.").arg(QStringLiteral("Quantidade"))};
    return {v, std::nullopt};
}

QString MensagemGtinInvalido()
{
    return QStringLiteral("Código de barras padrão GTIN inválido.");
}

// Sorts a barcode into one of four outcomes. An empty code counts as valid, as does one the
// barcode check accepts. The two strings change only when the user agrees to the move: code "ABC1"
// with an empty reference ends as an empty code and reference "ABC1".
DestinoGtin ConfereGtin(QString &codigo, QString &referencia, TInteracaoProduto &interacao)
{
    if (codigo.trimmed().isEmpty() || shared::ValidaCodigoBarras(codigo.trimmed()))
        return DestinoGtin::Valido;
    // A filled reference leaves no room for the code, so the question is not even asked.
    if (!referencia.trimmed().isEmpty())
        return DestinoGtin::Recusado;
    // After a No the code stays as typed and the caller goes on with it.
    if (!interacao.pergunta(
            MensagemGtinInvalido() +
                QStringLiteral("\rDeseja mover o código de barras para o campo \"Referência\"?"),
            QStringLiteral("Atenção")))
        return DestinoGtin::Mantido;
    // The code has to be copied before it is cleared on the next line.
    referencia = codigo.trimmed();
    codigo.clear();
    return DestinoGtin::MovidoParaReferencia;
}

// Checks the shown item only, and may change its barcode and reference as well as the product's
// unit. The steps run from the text itself (a number), through its kind (weighed goods or GTIN),
// to the search for another product with the same code. An empty barcode passes at once.
std::optional<FalhaProduto> ConfereCodigoBarras(TCadastroProduto &c, bool unidadeEditavel,
                                                const TContextoChecagemProduto &ctx)
{
    if (c.itens.empty())
        return std::nullopt;
    TItemProduto &item = c.atual();
    const QString codigo = item.codBarra.trimmed();
    if (codigo.isEmpty())
        return std::nullopt;
    const QString foco = QStringLiteral("KvDBEditCodBarras");
    bool numero = false;
    // Only the success flag is wanted; the code itself stays text, so leading zeros are kept. A
    // number too long for 64 bits fails here too.
    codigo.toLongLong(&numero);
    if (!numero)
        return falha(QStringLiteral("Número inválido."), MessageKind::Information, PaginaProduto::Nenhuma,
                     foco);
    // Seven characters starting with 2 mark weighed goods, for example "2001234". Such a code
    // skips the GTIN check and is tied to a weight unit instead.
    const bool pesado = codigo.size() == 7 && codigo.startsWith(QLatin1Char('2'));
    if (pesado) {
        const QString un = c.estoque.uniMedida.trimmed().toUpper();
        if (un != QLatin1String("KG") && un != QLatin1String("GR") && un != QLatin1String("KU")) {
            platform::db::Query q(shared::ConexaoOuPrincipal(ctx.conexao),
                                  QStringLiteral("select count(*) from TB_UNI_MEDIDA where UNIDADE = 'KG'"));
            q.open();
            // The unit is switched only if the form lets it be edited and KG is registered;
            // otherwise the product would point to a unit that does not exist. The count returns
            // one row even when nothing matches, so the field can be read directly.
            if (unidadeEditavel && q.field(0).asInteger() > 0) {
                c.estoque.uniMedida = QStringLiteral("KG");
                ctx.interacao->informa(
                    QStringLiteral("Detectado um código de barras de produto pesado.\rA unidade de "
                                   "medida foi alterada para Quilograma"),
                    MessageKind::Information);
            } else {
                return falha(QStringLiteral(
                                 "Detectado um código de barras de produto pesado.\rNão foi possível alterar "
                                 "a unidade de medida"),
                             MessageKind::Information, PaginaProduto::Nenhuma, foco);
            }
        }
    } else {
        // The code goes in as a copy but the reference is the item's own, so a move writes the
        // reference directly, while the barcode has to be cleared in the branches below.
        QString codBarra = codigo;
        switch (ConfereGtin(codBarra, item.referencia, *ctx.interacao)) {
        case DestinoGtin::Recusado:
            item.codBarra.clear();
            return falha(MensagemGtinInvalido(), MessageKind::Information, PaginaProduto::Nenhuma, foco);
        // The user has just agreed to the move, so there is no message; the focus goes to the
        // reference that received the code.
        case DestinoGtin::MovidoParaReferencia:
            item.codBarra.clear();
            return falha(QString(), MessageKind::Information, PaginaProduto::Nenhuma,
                         QStringLiteral("KvDBEditReferencia"));
        // A code kept against the check is treated like a valid one and still goes through the
        // search for duplicates.
        case DestinoGtin::Valido:
        case DestinoGtin::Mantido:
            break;
        }
    }
    // Services are left out of this search. The item's own key is excluded, so saving a product
    // again does not clash with its own row.
    if (!c.servicoSelecionado()) {
        platform::db::Query q(shared::ConexaoOuPrincipal(ctx.conexao),
                              QStringLiteral("select count(*) from TB_EST_PRODUTO where COD_BARRA = :COD and "
                                             "ID_IDENTIFICADOR <> :ID"));
        q.param(QStringLiteral("COD")).setString(codigo);
        q.param(QStringLiteral("ID")).setInteger(item.idIdentificador);
        q.open();
        if (q.field(0).asInteger() > 0)
            return falha(QStringLiteral("Código de barras já cadastrado para outro produto"),
                         MessageKind::Information, PaginaProduto::Nenhuma, foco);
    }
    return std::nullopt;
}

std::optional<FalhaProduto> ValidaHorariosPromocao(const TPromocaoProduto &promocao)
{
    static const char *const edits[] = {"meDomI", "meSegI", "meTerI", "meQuaI", "meQuiI", "meSexI", "meSabI"};
    for (size_t d = 0; d < 7; ++d) {
        const auto &dia = promocao.dias[d];
        if (!dia.marcado)
            continue;
        // An empty start means 00:00 and an empty end 23:59, so a marked day without hours lasts
        // the whole day.
        const QTime inicio = QTime::fromString(
            dia.inicio.trimmed().isEmpty() ? QStringLiteral("00:00") : dia.inicio, QStringLiteral("HH:mm"));
        const QTime fim = QTime::fromString(dia.fim.trimmed().isEmpty() ? QStringLiteral("23:59") : dia.fim,
                                            QStringLiteral("HH:mm"));
        // Equal hours pass. A range over midnight, such as 22:00 to 02:00, is refused because its
        // start is later than its end. The focus goes to the day's start field, even when the end
        // is at fault.
        if (!inicio.isValid() || !fim.isValid() || inicio > fim)
            return falha(QStringLiteral("Horário inválido informado para ") + NomesDiasPromocao()[d] +
                             QStringLiteral("!"),
                         MessageKind::Information, PaginaProduto::Nenhuma, QLatin1String(edits[d]));
    }
    return std::nullopt;
}

// The context needs a working interaction object, and a product that is not a service needs at
// least one item, because the goods checks read the first and the shown row directly. Questions
// come in between plain refusals, so a user may have answered some of them before a later check
// stops the save.
std::optional<FalhaProduto> ValidaCadastroProduto(TCadastroProduto &c, const TContextoChecagemProduto &ctx)
{
    auto &e = c.estoque;
    const bool novo = c.novo();
    const bool servico = c.servicoSelecionado();
    // Null when there are no items, as a service may have none. It points into c.itens, and the
    // sort of the grid further down moves rows to other places, so it must not be read after that.
    TItemProduto *atual = c.itens.empty() ? nullptr : &c.atual();

    // An ingredient of a technical sheet keeps a type the sheets allow.
    if (ctx.confereTipoItem && c.carregado && e.idTipoItem != c.carregado->idTipoItem) {
        // The callback answers with the text of its refusal; an empty text means the new type is
        // allowed.
        const QString recusa = ctx.confereTipoItem(e.idEstoque, c.carregado->idTipoItem, e.idTipoItem);
        if (!recusa.isEmpty()) {
            // The loaded type is put back, so a second attempt starts from a type that was already
            // accepted.
            e.idTipoItem = c.carregado->idTipoItem;
            return falha(recusa, MessageKind::Information, PaginaProduto::Nenhuma,
                         QStringLiteral("dblEST_TIPO_ITEM_SIS"));
        }
    }

    // Description.
    const QString descricao = e.descricao;
    // A leading non-breaking space is refused even when text follows it.
    if (descricao.trimmed().isEmpty() || descricao.startsWith(QChar(0x00A0)))
        return falha(campoPreenchido(QStringLiteral("Descrição")), MessageKind::Warning,
                     PaginaProduto::Cadastro, QStringLiteral("KvDBEditDescricao"));
    if (!shared::ValidaCaracteresTexto(descricao))
        return falha(QStringLiteral("Caracteres inválidos encontrados.\rVerifique."), MessageKind::Warning,
                     PaginaProduto::Cadastro, QStringLiteral("KvDBEditDescricao"));

    // Rights on quantity and costs.
    if (atual && AcessoRestrito(ctx.permissoesEstoque) && atual->qtdAtual != atual->qtdAtualCarregada) {
        // Quantity is compared with its loaded value for new products as well; the costs below
        // treat a new product differently.
        if (auto f = permissao(
                ctx,
                QStringLiteral("Usuário sem permissão para alterar quantidade, favor informe a senha do "
                               "seu supervisor! Deseja continuar?"),
                kCadastroFoco, [atual] { atual->qtdAtual = atual->qtdAtualCarregada; }))
            return f;
    }
    if (!servico && atual && AcessoRestrito(ctx.permissoesCusto)) {
        // A new product has no former cost to compare with, so any average cost above 0 counts as
        // a change. For an existing one any difference counts, including a cost lowered to 0.
        const bool medioMudou =
            novo ? atual->prcMedio > Currency(0) : atual->prcMedio != atual->prcMedioCarregado;
        if (medioMudou) {
            if (auto f = permissao(
                    ctx,
                    QStringLiteral("Usuário sem permissão para alterar Custo Médio, favor informe a senha "
                                   "do seu supervisor! Deseja continuar?"),
                    QStringLiteral("KvDBEditCustoMedio"),
                    [atual] { atual->prcMedio = atual->prcMedioCarregado; }))
                return f;
        }
        // Serves both as the value to compare with and as the one put back after a refusal;
        // without a loaded record it is 0. Average and purchase cost are asked about separately,
        // so changing both can bring two questions.
        const Currency custoCarregado = c.carregado ? c.carregado->prcCusto : Currency(0);
        const bool custoMudou = novo ? e.prcCusto > Currency(0) : e.prcCusto != custoCarregado;
        if (custoMudou) {
            if (auto f = permissao(
                    ctx,
                    QStringLiteral("Usuário sem permissão para alterar Custo de Compra, favor informe a "
                                   "senha do seu supervisor! Deseja continuar?"),
                    QStringLiteral("KvDBEditCustoCompra"),
                    [&e, custoCarregado] { e.prcCusto = custoCarregado; }))
                return f;
        }
    }

    // Batches and locations against the quantity.
    if (atual && atual->controlaLoteVenda == QLatin1String("S")) {
        // Rows marked as deleted are still in the list but no longer count towards the batch
        // total.
        Currency soma;
        for (const auto &l : atual->lotes)
            if (l.estado != EstadoLinha::Excluida)
                soma += l.qtdAtual;
        // Yes means the user wants to correct the figures, so the save stops; No accepts the
        // difference and goes on. With batches of 5 and 3 and a quantity of 10, the question shows
        // 8 against 10.
        if (soma != atual->qtdAtual &&
            ctx.interacao->pergunta(
                QStringLiteral("A quantidade de lotes informada é ") + TextoNumeroMensagem(soma) +
                    QStringLiteral(" e a quantidade do produto é ") + TextoNumeroMensagem(atual->qtdAtual) +
                    QStringLiteral(".\rDeseja alterar agora?"),
                QStringLiteral("Atenção")))
            return falha(QString(), MessageKind::Information, PaginaProduto::Nenhuma, QString());
    }
    if (atual && atual->controlaLocais == QLatin1String("S")) {
        // The default location is demanded before the totals are compared, and unlike the
        // difference in quantity it cannot be waved through.
        const bool temPadrao =
            std::any_of(ctx.locais.begin(), ctx.locais.end(), [](const TLocalDoItem &l) { return l.padrao; });
        if (!temPadrao)
            return falha(
                QStringLiteral(
                    "Esse item está utilizando o controle por Locais. É necessário que seja definido "
                    "um Local Padrão!"),
                MessageKind::Information, PaginaProduto::Locais, QString());
        // The locations come from the context and not from the item, so the caller must fill in
        // the current rows before this pass. The question then works as for batches: Yes stops, No
        // goes on.
        Currency soma;
        for (const auto &l : ctx.locais)
            soma += l.qtdLocal;
        if (soma != atual->qtdAtual &&
            ctx.interacao->pergunta(QStringLiteral("A quantidade informada nos Locais é ") +
                                        textoQuantidadeMascara(soma, ctx.casasDecimaisQtde) +
                                        QStringLiteral(" e a quantidade do produto é ") +
                                        TextoNumeroMensagem(atual->qtdAtual) +
                                        QStringLiteral(".\rDeseja alterar agora?"),
                                    QStringLiteral("Atenção")))
            return falha(QString(), MessageKind::Information, PaginaProduto::Nenhuma, QString());
    }

    // A changed description of a product with movements, and a repeated description.
    const bool descricaoMudou = !novo && c.carregado && e.descricao != c.carregado->descricao;
    if (descricaoMudou) {
        // A service keeps its key in its own part of the record, goods in the shown item. With 0
        // there is no stored row, and the search for movements is skipped.
        const int id = servico ? c.servico.idIdentificador : (atual ? atual->idIdentificador : 0);
        if (id > 0 && shared::ProdutoTemMovimentos(id) &&
            !ctx.interacao->pergunta(
                QStringLiteral("Descrição anterior: ") + c.carregado->descricao +
                    QStringLiteral("\rAlterado para: ") + e.descricao +
                    QStringLiteral("\r\rOs lançamentos serão atribuídos à esta descrição.\r"
                                   "Confirma a alteração ?"),
                QStringLiteral("Descrição alterada"))) {
            // A No both stops the save and returns to the old description, so the existing
            // movements keep the name they had.
            e.descricao = c.carregado->descricao;
            return falha(QString(), MessageKind::Information, PaginaProduto::Nenhuma, QString());
        }
    }
    // Asked only for a new or changed description, so a repeated one accepted earlier does not
    // raise the question at each save. A No stops the save but leaves the typed text for
    // correction.
    if ((novo || descricaoMudou) &&
        !shared::ValidaValorUnico(ctx.conexao, QStringLiteral("TB_ESTOQUE"), QStringLiteral("DESCRICAO"),
                                  e.descricao, QString::number(e.idEstoque), QStringLiteral("ID_ESTOQUE")) &&
        !ctx.interacao->pergunta(QStringLiteral("Descrição já existe para outro produto.\rDeseja continuar?"),
                                 QStringLiteral("Atenção")))
        return falha(QString(), MessageKind::Information, PaginaProduto::Nenhuma, QString());

    // Type 0 is a real choice; only a negative value means that nothing was selected.
    if (e.idTipoItem < 0)
        return falha(campoSelecionado(QStringLiteral("Tipo de Item:")), MessageKind::Warning,
                     PaginaProduto::Cadastro, QStringLiteral("dblEST_TIPO_ITEM_SIS"));
    // Applies only while the scale field is visible, so a user is not stopped by something the
    // form does not show.
    if (!servico && atual && ctx.escalaVisivel && atual->indEscala.startsWith(QLatin1Char('N')) &&
        atual->cnpjFabricante.trimmed().isEmpty())
        return falha(
            QStringLiteral(
                "Para produtos com indicador de escala não relevante, informe o CNPJ do fabricante."),
            MessageKind::Warning, PaginaProduto::TributosAdicionais, QStringLiteral("EditCNPJFabricante"));
    // Must stay ahead of the minimum price and limit checks near the end, which read the price
    // without testing again that it is there.
    if (!e.prcVenda)
        return falha(campoSelecionado(QStringLiteral("Preço de venda")), MessageKind::Warning,
                     PaginaProduto::Cadastro, QStringLiteral("KvDBEditPreco"));

    // Services and goods part here: a service needs its tax code and a well-formed NBS, goods go
    // through the fiscal, serial, limit and promotion checks. They meet again at the minimum
    // price.
    if (servico) {
        if (e.idCti.trimmed().isEmpty())
            return falha(campoSelecionado(QStringLiteral("Taxa ICMS/ISS (Contrib):")),
                         MessageKind::Information, PaginaProduto::Nenhuma, QStringLiteral("dblTaxa"));
        // A reference, so the completion below changes the record that will be saved.
        QString &nbs = c.servico.codNbs;
        if (!nbs.isEmpty() && !nbs.startsWith(QLatin1Char('1')))
            return falha(QStringLiteral("Código da Nomenclatura Brasileira de Serviços inválido."),
                         MessageKind::Warning, PaginaProduto::Nenhuma, QString());
        // Short codes are filled with zeros on the right up to nine characters: "10101" becomes
        // "101010000". An empty code stays empty.
        if (!nbs.isEmpty() && nbs.size() < 9)
            nbs = nbs.leftJustified(9, QLatin1Char('0'));
    } else {
        // The limits, benefit codes and FCI below are read from the first row, while NCM, CEST,
        // serials and the promotional price come from the shown one. For a product with a single
        // row they are the same.
        const TItemProduto &primeiro = c.itens.front();
        // An empty NCM passes, and "00" is the accepted entry for something that is not a product.
        // Only the length of other codes is tested.
        if (!atual->codNcm.isEmpty() && atual->codNcm.size() != 8 && atual->codNcm != QLatin1String("00"))
            return falha(QStringLiteral("NCM deve possuir 8 dígitos ou \"00\" se não for um produto."),
                         MessageKind::Warning, PaginaProduto::Cadastro, QStringLiteral("KvDBEditNCM"));
        if (!atual->cstIpi.isEmpty() && atual->cenq.trimmed().isEmpty())
            return falha(QStringLiteral("Foi informado o campo CST IPI.\rInforme também o CENQ."),
                         MessageKind::Warning, PaginaProduto::Nenhuma, QStringLiteral("dblCENQ"));
        if (!atual->codCest.trimmed().isEmpty() && atual->codCest.trimmed().size() != 7)
            return falha(QStringLiteral("O campo CEST deve conter 7 dígitos."), MessageKind::Warning,
                         PaginaProduto::Nenhuma, QStringLiteral("KvDBEditCEST"));
        if (c.serial()) {
            auto &seriais = atual->seriais;
            // Removes rows that were added but left without a number. Rows already stored are kept
            // even when blank, since their state is not Incluida.
            std::erase_if(seriais, [](const TSerialProduto &s) {
                return s.estado == EstadoLinha::Incluida && s.numSerial.trimmed().isEmpty();
            });
            // Sorting pointers leaves the serials themselves in the order shown. They stay valid
            // because the list is not changed again in this block.
            std::vector<const TSerialProduto *> ordem;
            for (const auto &s : seriais)
                if (s.estado != EstadoLinha::Excluida)
                    ordem.push_back(&s);
            // Ordering by number and then by status brings equal active serials next to each
            // other, so comparing neighbours is enough to find a repeat. The same number may
            // appear once active and again with another status.
            std::stable_sort(ordem.begin(), ordem.end(),
                             [](const TSerialProduto *a, const TSerialProduto *b) {
                                 return std::tie(a->numSerial, a->status) < std::tie(b->numSerial, b->status);
                             });
            int ativos = 0;
            for (size_t i = 0; i < ordem.size(); ++i) {
                if (ordem[i]->status != QLatin1String("A"))
                    continue;
                ++ativos;
                if (i + 1 < ordem.size() && ordem[i + 1]->status == QLatin1String("A") &&
                    ordem[i + 1]->numSerial == ordem[i]->numSerial)
                    return falha(QStringLiteral("Não é possível gravar número de série repetido."),
                                 MessageKind::Information, PaginaProduto::Nenhuma,
                                 QStringLiteral("DBGridEst_produto"));
            }
            // A stored product whose quantity was not touched only gets a warning: 5 loaded, 5 now
            // and 3 active serials goes on. A new product, or one whose quantity was edited, is
            // refused until both figures agree.
            if (Currency(ativos) != atual->qtdAtual) {
                if (!novo && atual->qtdAtual == atual->qtdAtualCarregada)
                    ctx.interacao->informa(
                        QStringLiteral("O número de seriais ativos está diferente da quantidade.\rIsso "
                                       "pode ocorrer em casos de NFe´s pendentes para transmissão."),
                        MessageKind::Warning);
                else
                    return falha(QStringLiteral("A quantidade deve ser igual ao número de seriais ativos."),
                                 MessageKind::Warning, PaginaProduto::Nenhuma, QString());
            }
        }
        // Visits each row, not just the shown one, because every grid row carries its own tax
        // codes.
        for (size_t i = 0; i < c.itens.size(); ++i) {
            const auto &item = c.itens[i];
            // The goods' origin goes into every NF-e and NFC-e, in either regime.
            if (!OrigemDaMercadoriaValida(item.origemDaMercadoria())) {
                // The failing row becomes the current one, so the focus lands on the item that
                // needs the correction. The checks below do the same.
                c.itemAtual = int(i);
                return falha(campoSelecionado(QStringLiteral("Origem da mercadoria")) +
                                 QStringLiteral("\rPara maiores informações, consulte seu contabilista."),
                             MessageKind::Warning, PaginaProduto::Nenhuma, QStringLiteral("dblOrigem"));
            }
            // The issuer's regime decides which code is compulsory: CST outside Simples Nacional,
            // CSOSN within it. The other one is not examined.
            if (!ctx.simplesNacional && item.cst.trimmed().isEmpty()) {
                c.itemAtual = int(i);
                return falha(campoPreenchido(QStringLiteral("CST NFe")) +
                                 QStringLiteral("\rPara maiores informações, consulte seu contabilista."),
                             MessageKind::Warning, PaginaProduto::Nenhuma, QStringLiteral("dblCST"));
            }
            if (ctx.simplesNacional && item.csosn.trimmed().isEmpty()) {
                c.itemAtual = int(i);
                return falha(campoSelecionado(QStringLiteral("CSOSN NFe")) +
                                 QStringLiteral("\rPara maiores informações, consulte seu contabilista."),
                             MessageKind::Warning, PaginaProduto::Nenhuma, QStringLiteral("dblCSOSN"));
            }
            // One level is enough, so a product may vary by colour alone or by size alone; a key
            // of 0 or less means that the level was not chosen.
            if (c.grade() && item.idNivel1 <= 0 && item.idNivel2 <= 0) {
                c.itemAtual = int(i);
                return falha(
                    QStringLiteral("É necessário preencher pelo menos um dos campos (cor ou tamanho)"),
                    MessageKind::Warning, PaginaProduto::Nenhuma, QStringLiteral("DBLookupComboBoxCor"));
            }
        }
        const Currency limite = Currency(10000000000LL);
        if (primeiro.ipi > Currency(0) && primeiro.cstIpi.isEmpty())
            return falha(
                QStringLiteral("Foi informado um percentual/valor de IPI.\rInforme também o CST_IPI."),
                MessageKind::Information, PaginaProduto::Nenhuma, QStringLiteral("DBComboBoxCST_IPI"));
        const double lim = limite.toDouble();
        const Currency preco = e.prcVenda.value_or(Currency(0));
        // Only the negative side is tested here. The positive side of quantity times sale price
        // comes near the end, on the last row.
        if (produto(primeiro.qtdAtual, preco) < -lim)
            return falha(QStringLiteral("Quantidade X Valor Unitário excederam o limite."),
                         MessageKind::Warning, PaginaProduto::Nenhuma, kCadastroFoco);
        if (produto(primeiro.qtdAtual, e.prcCusto) > lim || produto(primeiro.qtdAtual, e.prcCusto) < -lim)
            return falha(QStringLiteral("Quantidade X Preço de custo excederam o limite."),
                         MessageKind::Warning, PaginaProduto::Nenhuma, kCadastroFoco);
        // The negative side of this same product is tested after the benefit codes, so the order
        // of the messages differs from that of the purchase cost.
        if (produto(primeiro.qtdAtual, primeiro.prcMedio) > lim)
            return falha(QStringLiteral("Quantidade X Custo Médio excederam o limite."), MessageKind::Warning,
                         PaginaProduto::Nenhuma, kCadastroFoco);
        // An empty code passes; a filled one needs at least 8 characters after trimming. The CFe
        // code below follows the same rule.
        if (!primeiro.codBenef.trimmed().isEmpty() && primeiro.codBenef.trimmed().size() < 8)
            return falha(QStringLiteral("Informe o código do beneficiário NFe entre 8 e 10 caracteres."),
                         MessageKind::Information, PaginaProduto::Nenhuma,
                         QStringLiteral("KvDBEditCBenefNFe"));
        if (!primeiro.codBenefCfe.trimmed().isEmpty() && primeiro.codBenefCfe.trimmed().size() < 8)
            return falha(QStringLiteral("Informe o código do beneficiário CFe entre 8 e 10 caracteres."),
                         MessageKind::Information, PaginaProduto::Nenhuma,
                         QStringLiteral("KvDBEditCBenefCFe"));
        if (produto(primeiro.qtdAtual, primeiro.prcMedio) < -lim)
            return falha(QStringLiteral("Quantidade X Custo Médio excederam o limite."), MessageKind::Warning,
                         PaginaProduto::Nenhuma, kCadastroFoco);
        // This failure brings only the focus and no text of its own.
        if (!primeiro.fci.isEmpty() && !shared::ValidaFCI(primeiro.fci, true))
            return falha(QString(), MessageKind::Warning, PaginaProduto::Nenhuma,
                         QStringLiteral("KvDBEditFCI"));
        const Currency promocional = atual->prcPromocional;
        if (promocional < Currency(0))
            return falha(QStringLiteral("Valor Promocional.\rEste campo não pode aceitar valor negativo."),
                         MessageKind::Warning, PaginaProduto::Nenhuma, QString());
        // Price and configuration must come together: a price of 9.90 with neither period nor
        // weekdays is refused, and so is a period with a price of 0. With neither of them the
        // product simply has no promotion.
        const bool configurada = c.promocao.periodo || c.promocao.diasSemana;
        if (!configurada && promocional > Currency(0))
            return falha(QStringLiteral(
                             "O preço promocional foi informado, no entanto não foi definida a configuração "
                             "(Período/Dia da Semana). Por favor, verifique!"),
                         MessageKind::Information, PaginaProduto::Nenhuma, QStringLiteral("chbxPeriodo"));
        if (configurada && promocional == Currency(0))
            return falha(
                QStringLiteral("O preço promocional não foi informado, no entanto existe configuração para "
                               "promoção (Período/Dia da Semana). Por favor, verifique!"),
                MessageKind::Information, PaginaProduto::Nenhuma, QStringLiteral("dbedtPRC_PROMOCIONAL"));
        // The weekday option needs at least one marked day; the hours of those days are checked at
        // the very end.
        if (c.promocao.diasSemana && std::none_of(c.promocao.dias.begin(), c.promocao.dias.end(),
                                                  [](const auto &d) { return d.marcado; }))
            return falha(
                QStringLiteral(
                    "Nenhum dia da semana foi informado, no entanto existe configuração para promoção "
                    "por Dia da Semana. Por favor, verifique!"),
                MessageKind::Information, PaginaProduto::Nenhuma, QString());
    }

    // Checks for every product again.
    const Currency minimo = PrecoMinimoVenda(ctx.casasDecimaisPreco);
    // The price can be read directly because a missing one was refused earlier. The minimum
    // depends on the number of decimals configured for prices.
    if (*e.prcVenda < minimo)
        return falha(QStringLiteral("Valor mínimo para o preço de venda: R$ ") + TextoNumeroMensagem(minimo),
                     MessageKind::Information, PaginaProduto::Nenhuma, QStringLiteral("KvDBEditPreco"));
    if (e.pmc < Currency(0))
        return falha(QStringLiteral("Valor do PMC (R$) não pode ser negativo."), MessageKind::Information,
                     PaginaProduto::Nenhuma, QStringLiteral("KvDBEditPMC"));
    // A contribution and its CST belong together, so one without its code is refused; PIS follows
    // the same rule.
    if (e.cofins && e.cstCofins.isEmpty())
        return falha(QStringLiteral("O Campo COFINS foi informado.\rInforme também o CST COFINS."),
                     MessageKind::Information, PaginaProduto::Nenhuma, QStringLiteral("KvDBEditCSTCOFINS"));
    if (e.pis && e.cstPis.isEmpty())
        return falha(QStringLiteral("O Campo PIS foi informado.\rInforme também o CST PIS."),
                     MessageKind::Information, PaginaProduto::Nenhuma, QStringLiteral("KvDBEditCSTPIS"));
    if (!servico && c.grade()) {
        // The rows in level order (this order stays for the writing), also those marked removed.
        const TItemProduto *mostrado = &c.atual();
        // Key and levels are copied before the sort, because afterwards the pointer may show a
        // different row.
        const int idMostrado = mostrado->idIdentificador;
        const auto chave = std::make_pair(mostrado->idNivel1, mostrado->idNivel2);
        std::stable_sort(c.itens.begin(), c.itens.end(), [](const TItemProduto &a, const TItemProduto &b) {
            return std::tie(a.idNivel1, a.idNivel2) < std::tie(b.idNivel1, b.idNivel2);
        });
        // Finds the shown row again after the sort and makes it current. The levels are compared
        // as well as the key, so that rows sharing a key, as unsaved ones may, can still be told
        // apart.
        for (size_t i = 0; i < c.itens.size(); ++i)
            if (c.itens[i].idIdentificador == idMostrado &&
                std::make_pair(c.itens[i].idNivel1, c.itens[i].idNivel2) == chave)
                c.itemAtual = int(i);
        // After the sort equal pairs are neighbours, so one pass finds them: colour 3 with size 2
        // twice is refused. A level not chosen counts as a value too, so colour 3 without size
        // cannot appear twice either.
        for (size_t i = 1; i < c.itens.size(); ++i)
            if (c.itens[i].idNivel1 == c.itens[i - 1].idNivel1 &&
                c.itens[i].idNivel2 == c.itens[i - 1].idNivel2)
                return falha(QStringLiteral("Não é possível gravar grade repetida."), MessageKind::Warning,
                             PaginaProduto::Nenhuma, QStringLiteral("DBGridEst_produto"));
    }
    // Exactly 100 is refused; 99.99 passes.
    if (e.porComissao >= Currency(100))
        return falha(QStringLiteral("Percentual de comissão deve ser menor que 100%."),
                     MessageKind::Information, PaginaProduto::Nenhuma, QString());
    if (!servico) {
        // Taken after the sort, so for a grid this is the row with the highest pair of levels.
        const TItemProduto &ultimo = c.itens.back();
        if (ultimo.qtdAtual > Currency(999999999))
            return falha(QStringLiteral("Quantidade inválida."), MessageKind::Information,
                         PaginaProduto::Nenhuma, kCadastroFoco);
        if (produto(ultimo.qtdAtual, *e.prcVenda) > 10000000000.0)
            return falha(QStringLiteral("Quantidade X Valor Unitário excederam o limite."),
                         MessageKind::Warning, PaginaProduto::Nenhuma, kCadastroFoco);
        // One active serial stands for one unit of the quantity, as the count above demands, and
        // another converter would break that match.
        if (c.serial() && ctx.conversorUnidade != Currency(1))
            return falha(QStringLiteral(
                             "Para itens do tipo Serial, o fator de conversão da Unidade de Medida deve ser "
                             "1.\rAltere a Unidade de Medida."),
                         MessageKind::Information, PaginaProduto::Nenhuma, kCadastroFoco);
    }
    // Compared only when both dates are given, so a period with one open end passes, as does one
    // that starts and ends on the same day.
    if (c.promocao.fim.isValid() && c.promocao.inicio.isValid() && c.promocao.fim < c.promocao.inicio)
        return falha(QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial."),
                     MessageKind::Warning, PaginaProduto::Nenhuma, QString());
    // Stands outside the goods branch, so the hours are checked for services with weekday
    // promotions as well.
    if (c.promocao.diasSemana)
        if (auto f = ValidaHorariosPromocao(c.promocao))
            return f;
    return std::nullopt;
}

} // namespace tavil::backoffice
