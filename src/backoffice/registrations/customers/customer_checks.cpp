/*
 * Decides whether a customer's registration may be saved, stopping at the first refusal.
 * ValidaCadastroCliente drives the sequence: a helper returns nothing to let it go on or a
 * FalhaCliente to stop it, while e-mail warnings only inform. The record holds current and loaded
 * values, so changes of name, salesman and credit limit can be detected and confirmed. The context
 * brings today's date, the parameters and the user dialogue; its interacao must be set beforehand,
 * because the checks call it without testing it.
 */
#include "backoffice/registrations/customers/customer_checks.h"

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/taxes/discount_gate.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/state_registration.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Connection;

namespace {

FalhaCliente falha(const QString &mensagem, MessageKind tipo, PaginaCliente pagina, const QString &foco)
{
    return FalhaCliente{mensagem, tipo, pagina, foco};
}

// Stops the save without a message, for cases where the user has just answered a question or seen
// a notice.
FalhaCliente parada(PaginaCliente pagina = PaginaCliente::Nenhuma, const QString &foco = QString())
{
    return FalhaCliente{QString(), MessageKind::Information, pagina, foco};
}

// Blank text counts as null too, so a column holding only spaces is treated as not filled.
bool nulo(const QVariant &v)
{
    return !v.isValid() || v.isNull() ||
           (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// A date column as the checks see it: nothing when null, else whether it is a valid date.
std::optional<FalhaCliente> checaData(const TCadastroCliente &c, const QString &coluna, const QDate &hoje,
                                      PaginaCliente pagina, const QString &foco)
{
    const QVariant v = c.valor(coluna);
    if (nulo(v))
        return std::nullopt;
    const QDate d = v.toDate();
    if (!d.isValid())
        return falha(QStringLiteral("Data inválida"), MessageKind::Warning, pagina, foco);
    // Today itself passes; when hoje is invalid the upper limit is skipped, as otherwise there is
    // nothing to compare with.
    if (hoje.isValid() && d > hoje)
        return falha(QStringLiteral("Data maior que a permitida"), MessageKind::Information, pagina, foco);
    return std::nullopt;
}

QString semDoisPontos(const QString &rotulo)
{
    QString r = rotulo;
    return r.remove(QLatin1Char(':')).trimmed();
}

// Guards a rename of a customer that already has records, since those will go under the new name.
// New customers, unchanged names and customers without records pass without a question. The
// comparison is exact, so a change of case or spacing counts.
std::optional<FalhaCliente> checaNome(TCadastroCliente &c, const TContextoChecagemCliente &ctx)
{
    const QString nome = c.texto(QStringLiteral("NOME"));
    const QString anterior = c.carregados.value(QStringLiteral("NOME")).toString();
    if (c.novo() || nome == anterior)
        return std::nullopt;
    const bool temLancamentos =
        ctx.temLancamentos ? ctx.temLancamentos(c.id) : shared::ClienteTemLancamentos(c.id, false);
    if (!temLancamentos)
        return std::nullopt;
    const QString texto = QStringLiteral("Nome anterior: ") + anterior + QLatin1Char('\r') +
                          QStringLiteral("Alterado para: ") + nome + QStringLiteral("\r\r") +
                          QStringLiteral("Os lançamentos serão atribuídos a este novo nome.\r") +
                          QStringLiteral("Confirma a alteração ?");
    if (!ctx.interacao->pergunta(texto, QStringLiteral("Nome do cliente alterado"), false)) {
        // The loaded name goes back into the record, so the refused one is not carried into a
        // later save.
        c.define(QStringLiteral("NOME"), c.carregados.value(QStringLiteral("NOME")));
        return parada();
    }
    if (!ctx.usuarioSupervisor && !ctx.interacao->senhaSupervisor())
        return parada();
    return std::nullopt;
}

// Checks state, postal code, municipality and country in that order. The municipality is required
// even for state "EX"; the postal code is compared with the state only when it contains digits, so
// an empty mask passes.
std::optional<FalhaCliente> checaEndereco(const TCadastroCliente &c, const TContextoChecagemCliente &ctx)
{
    if (c.uf.trimmed().isEmpty())
        return falha(QStringLiteral("Campo UF deve ser selecionado."), MessageKind::Information,
                     PaginaCliente::Cadastro, QStringLiteral("ComboBoxUF"));
    const QString cep = c.texto(QStringLiteral("END_CEP"));
    if (!shared::ApenasNumeros(cep).isEmpty() && !shared::CepPertenceUF(cep, c.uf))
        return falha(QStringLiteral("Estado incompatível para o CEP: %1.").arg(cep), MessageKind::Warning,
                     PaginaCliente::Cadastro, QStringLiteral("KvDBEditCEP"));
    if (c.inteiro(QStringLiteral("ID_CIDADE")) <= 0)
        return falha(QStringLiteral("Campo %1 deve ser selecionado.").arg(ctx.rotuloMunicipio),
                     MessageKind::Information, PaginaCliente::Cadastro, QStringLiteral("dblCIDADE_SIS"));
    // State and country must agree, with 1058 taken as Brazil. "SP" with 1058 passes; "SP" with
    // another country, or with none (read as 0), is refused, and so is "EX" with 1058.
    const bool brasil = c.inteiro(QStringLiteral("ID_PAIS")) == 1058;
    const bool exterior = c.uf == QLatin1String("EX");
    if (!exterior && !brasil)
        return falha(QStringLiteral("Selecione a UF \"EX\" ou selecione o país Brasil."),
                     MessageKind::Information, PaginaCliente::Cadastro, QStringLiteral("ComboBoxUF"));
    if (exterior && brasil)
        return falha(QStringLiteral("Selecione uma UF ou selecione outro país."), MessageKind::Information,
                     PaginaCliente::Cadastro, QStringLiteral("ComboBoxUF"));
    return std::nullopt;
}

// Shows one notice for each filled but invalid e-mail and lets the save go on; the notices return
// on each attempt that gets this far.
void avisaEmails(const TCadastroCliente &c, const TContextoChecagemCliente &ctx)
{
    const struct
    {
        const char *coluna;
        bool nfe;
    } emails[] = {{"EMAIL_CONT", false}, {"EMAIL_ADIC", false}, {"EMAIL_NFE", true}};
    for (const auto &e : emails) {
        const QString texto = AvisoEmailCliente(c.texto(QLatin1String(e.coluna)), e.nfe);
        if (!texto.isEmpty())
            ctx.interacao->informa(texto, MessageKind::Warning);
    }
}

std::optional<FalhaCliente> checaDadosPessoais(const TCadastroCliente &c, const TContextoChecagemCliente &ctx)
{
    if (!CpfConjugeAceito(c.texto(QStringLiteral("CPF_CONJU"))))
        return falha(QStringLiteral("CPF inválido."), MessageKind::Information,
                     PaginaCliente::DadosAdicionais, QStringLiteral("KvDBEditCPF_CONJU"));
    const struct
    {
        const char *coluna;
        const char *controle;
    } datas[] = {{"DT_NASCTO", "KvDBEditDT_NASCTO"},
                 {"DT_ABERTURA", "KvDBEditDT_ABERTURA"},
                 {"NASC_CONJU", "KvDBEditNASC_CONJU"},
                 {"DATA_ADM", "KvDBEditDATA_ADM"}};
    for (const auto &d : datas) {
        if (auto f = checaData(c, QLatin1String(d.coluna), ctx.dataServidor, PaginaCliente::DadosAdicionais,
                               QLatin1String(d.controle)))
            return f;
    }
    return std::nullopt;
}

// The first purchase may not come before the registration or after today, and neither the
// registration nor the last purchase may come after today. Equal dates pass, so a customer may buy
// on the day of registration. A comparison is skipped when one of its dates is empty or invalid.
std::optional<FalhaCliente> checaDatasCadastro(const TCadastroCliente &c, const TContextoChecagemCliente &ctx)
{
    const QDate hoje = ctx.dataServidor;
    const QDate cadastro = c.data(QStringLiteral("DT_CADASTRO"));
    if (hoje.isValid() && cadastro.isValid() && cadastro > hoje)
        return falha(QStringLiteral("A data de cadastro não pode ser maior que a atual."),
                     MessageKind::Warning, PaginaCliente::DadosAdicionais,
                     QStringLiteral("KvDBEditDT_CADASTRO"));
    const QDate primeira = c.data(QStringLiteral("DT_PRICOMP"));
    if (primeira.isValid()) {
        if (cadastro.isValid() && primeira < cadastro)
            return falha(
                QStringLiteral("A data da primeira compra não pode ser menor que a data do cadastro."),
                MessageKind::Warning, PaginaCliente::DadosAdicionais, QStringLiteral("KvDBEditDT_PRICOMP"));
        if (hoje.isValid() && primeira > hoje)
            return falha(QStringLiteral("A data da primeira compra não pode ser maior que a atual."),
                         MessageKind::Warning, PaginaCliente::DadosAdicionais,
                         QStringLiteral("KvDBEditDT_PRICOMP"));
    }
    const QDate ultima = c.data(QStringLiteral("DT_ULTCOMP"));
    if (hoje.isValid() && ultima.isValid() && ultima > hoje)
        return falha(QStringLiteral("A data da última compra não pode ser maior que a atual."),
                     MessageKind::Warning, PaginaCliente::DadosAdicionais,
                     QStringLiteral("KvDBEditDT_ULTCOMP"));
    return std::nullopt;
}

std::optional<FalhaCliente> checaCondicoesComerciais(const TCadastroCliente &c,
                                                     const TContextoChecagemCliente &ctx)
{
    const auto limite = c.moeda(QStringLiteral("LIMITE"));
    const auto carregado = c.moedaCarregada(QStringLiteral("LIMITE"));
    // An empty limit replacing an empty, zero or negative one is no real change and needs no
    // password. Clearing a loaded 500.00 does count, because CalculaLimiteDisponivel reads an
    // empty limit as unlimited.
    const bool semLimite = !limite && (!carregado || *carregado <= platform::Currency());
    if (!semLimite && limite != carregado && ctx.solicitarSenhaCredito.trimmed() == QLatin1String("1") &&
        !ctx.interacao->senhaSupervisor())
        return parada();

    // Zero or less means no table chosen, and a status other than "A" counts as inactive. The
    // caller must set the status together with the choice, or the default "A" keeps the question
    // from appearing.
    if (c.inteiro(QStringLiteral("ID_TAB_PRECO")) > 0 && ctx.statusTabelaPreco != QLatin1String("A")) {
        const QString texto = QStringLiteral("A tabela de preço \"%1\" está inativa e não será aplicada no "
                                             "momento da venda.\r\nDeseja mante-la associada a esse cliente?")
                                  .arg(ctx.descricaoTabelaPreco);
        if (!ctx.interacao->pergunta(texto, QStringLiteral("Atenção"), true))
            return parada(PaginaCliente::DadosAdicionais, QStringLiteral("dblTabelaPreco"));
    }
    if (c.inteiro(QStringLiteral("ID_CASHBACK")) > 0) {
        const qsizetype digitos = DigitosDocumento(c).size();
        const QString rotulo = semDoisPontos(ctx.rotuloCashback);
        // Eleven digits make a CPF and fourteen a CNPJ. Only the length matters here, as
        // ValidaCadastroCliente has already validated a filled document.
        if (digitos != 11 && digitos != 14)
            return falha(
                QStringLiteral("Para configurar %1 é necessário informar o CNPJ/CPF do cliente.").arg(rotulo),
                MessageKind::Warning, PaginaCliente::Nenhuma, QString());
        if (ctx.statusCashback != QLatin1String("A")) {
            const QString texto = QStringLiteral("O %1 \"%2\" está inativo e não será aplicado no momento da "
                                                 "venda.\r\nDeseja mante-lo associado a esse cliente?")
                                      .arg(rotulo, ctx.descricaoCashback);
            if (!ctx.interacao->pergunta(texto, QStringLiteral("Atenção"), true))
                return parada(PaginaCliente::DadosAdicionais, QStringLiteral("dblCashback"));
        }
    }
    return std::nullopt;
}

} // namespace

QString AvisoEmailCliente(const QString &endereco, bool nfe)
{
    const QString email = endereco.trimmed();
    if (email.isEmpty() || shared::ValidaEmail(email))
        return QString();
    QString texto = QStringLiteral("O e-mail \"%1\" é inválido.").arg(email);
    if (nfe)
        texto += QStringLiteral(" Campo: e-mail p/ NFe");
    return texto;
}

bool CpfConjugeAceito(const QString &cpf)
{
    // A text holding only mask characters has no digits and counts as empty.
    return shared::ApenasNumeros(cpf).isEmpty() || shared::ValidaCnpjCpf(cpf);
}

// Keeps the connection and the interaction as plain pointers without owning them, so both must
// outlive the context. temLancamentos stays empty, which makes checaNome use the shared routine,
// and both statuses stay "A" until the caller sets them.
TContextoChecagemCliente ContextoChecagemDoSistema(Connection &conexao, TInteracaoCliente *interacao)
{
    TContextoChecagemCliente ctx;
    ctx.conexao = &conexao;
    ctx.interacao = interacao;
    ctx.dataServidor = shared::LeDataHoraServidor(&conexao, QLatin1Char('D')).date();
    ctx.usuarioSupervisor = shared::UsuarioEhSupervisor();
    ctx.solicitarSenhaCredito =
        shared::LeParametro(conexao, QStringLiteral("SOLICITAR_SENHA_CRED_ADIANTADO"));
    ctx.enderecoSintegra =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONSULTA_CADASTRO"), QStringLiteral("NACIONAL"));
    return ctx;
}

QString IndicadorIEDestinatario(const QString &radio, const QString &inscricao)
{
    if (radio == QLatin1String("1") || radio == QLatin1String("2") || radio == QLatin1String("9"))
        return radio;
    const QString ie = inscricao.trimmed();
    // Text such as "isento" gives "2". This test must come before the next one, which would take
    // the same text for an ordinary registration and return "1".
    if (ie.toUpper().contains(QLatin1String("ISEN")))
        return QStringLiteral("2");
    return ie.isEmpty() ? QStringLiteral("9") : QStringLiteral("1");
}

bool ValidaInscricaoEstadualCliente(const TCadastroCliente &c, const TContextoChecagemCliente &ctx)
{
    return ValidaInscricaoEstadualCadastro(c.uf, c.texto(QStringLiteral("INSC_ESTAD")), DigitosDocumento(c),
                                           ctx);
}

// Checks the length first and the check digits only afterwards, each failure with its own
// dialogue. When it returns false the user has already been told, so callers need no message of
// their own.
bool ValidaInscricaoEstadualCadastro(const QString &uf, const QString &inscricao, const QString &digitos,
                                     const TContextoChecagemCliente &ctx)
{
    const QString ie = inscricao.trimmed();
    // A document without 14 digits passes unchecked, so a customer with an 11-digit CPF is not
    // stopped here. The exemption needs the whole word "ISENTO", in any case.
    if (uf == QLatin1String("EX") || ie.isEmpty() || digitos.size() != 14 ||
        ie.toUpper() == QLatin1String("ISENTO"))
        return true;
    if (!shared::TamanhoInscricaoEstadualValido(ie, uf)) {
        const QString texto =
            QStringLiteral(
                "IE inválida!\r\nEfetue a validação da mesma diretamente no site do Sintegra no link: ") +
            ctx.enderecoSintegra +
            QStringLiteral(
                " e persistindo a questão realize o preenchimento do campo Inscrição Estadual com um "
                "ou dois zeros à esquerda.\r\nDeseja consultar agora?");
        // The answer decides only whether the page opens; the registration is refused either way.
        if (ctx.interacao->pergunta(texto, QStringLiteral("Confirmação"), false))
            ctx.interacao->abreEndereco(ctx.enderecoSintegra);
        return false;
    }
    if (!shared::ValidaInscricaoEstadual(ie, uf)) {
        ctx.interacao->informa(QStringLiteral("Inscrição Estadual inválida para a UF."),
                               MessageKind::Information);
        return false;
    }
    return true;
}

// Worked example for "12.3456.789": the weighted digits add up to 9 + 16 + 21 + 24 + 25 + 24 + 21
// + 16 = 156, the remainder by 11 is 2, and 11 - 2 = 9 matches the last digit.
bool ValidaInscricaoSuframa(const QString &inscricao)
{
    QString numero = inscricao;
    numero.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    numero = numero.trimmed();
    if (numero.size() != 9)
        return false;
    for (QChar ch : numero) {
        if (!ch.isDigit())
            return false;
    }
    int soma = 0;
    for (int i = 0; i < 8; ++i)
        soma += numero.at(i).digitValue() * (9 - i);
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    const int digito = resto < 2 ? 0 : 11 - resto;
    return numero.at(8).digitValue() == digito;
}

// Giving a salesman to a customer loaded without one is no change and asks nothing; replacing 12
// by 15, or clearing 12, is one.
bool VendedorAlterado(const TCadastroCliente &c)
{
    const QVariant anterior = c.carregados.value(QStringLiteral("ID_FUNCIONARIO"));
    if (nulo(anterior))
        return false;
    const QVariant atual = c.valor(QStringLiteral("ID_FUNCIONARIO"));
    return nulo(atual) || atual.toInt() != anterior.toInt();
}

// Validates, then formats, then looks for a duplicate. A duplicate leaves valido true: it yields
// only a warning and a control to focus. An empty field returns at once, unchanged.
TChecagemDocumento ChecaDocumentoCliente(Connection &conexao, const QString &texto, int idCliente,
                                         const QString &duplicidade, bool rgVisivel, bool ieVisivel)
{
    TChecagemDocumento r;
    r.texto = texto;
    if (texto.trimmed().isEmpty())
        return r;
    if (!shared::ValidaCnpjCpf(texto)) {
        r.valido = false;
        return r;
    }
    // Removing and reapplying the punctuation gives one form however the document was typed. The
    // duplicate search compares this masked text, so it matches rows stored with the same
    // punctuation.
    r.texto = shared::MascaraCnpjCpf(shared::ApenasNumeros(texto.trimmed()));
    if (duplicidade.trimmed() != QLatin1String("S"))
        return r;
    // This is the length of the masked text: a CPF has 11 digits and 3 separators, 14 in all,
    // while a CNPJ has 14 digits and 4 separators, 18 in all.
    const bool cpf = r.texto.size() == 14;
    platform::db::Query q(conexao, cpf ? QStringLiteral("select first 1 ID_CLIENTE from TB_CLI_PF "
                                                        "where CPF = :DOC and ID_CLIENTE <> :ID")
                                       : QStringLiteral("select first 1 ID_CLIENTE from TB_CLI_PJ "
                                                        "where CNPJ = :DOC and ID_CLIENTE <> :ID"));
    q.param(QStringLiteral("DOC")).setString(r.texto);
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return r;
    r.aviso = cpf ? QStringLiteral("Este CPF já foi cadastrado para outro cliente")
                  : QStringLiteral("Este CNPJ já foi cadastrado para outro cliente");
    if (cpf && rgVisivel)
        r.foco = QStringLiteral("KvDBEditRG");
    else if (!cpf && ieVisivel)
        r.foco = QStringLiteral("KvDBEditIE");
    else
        r.foco = QStringLiteral("KvDBEditNOMEPF");
    return r;
}

// Because it returns at the first refusal, later questions and passwords do not appear for a
// record that has already failed. What was changed before that point remains, so IND_IE_DEST stays
// written even when a later check refuses.
std::optional<FalhaCliente> ValidaCadastroCliente(TCadastroCliente &c, const TContextoChecagemCliente &ctx)
{
    if (!c.documento.trimmed().isEmpty() && !shared::ValidaCnpjCpf(c.documento))
        return falha(QStringLiteral("CNPJ/CPF incorreto."), MessageKind::Information, PaginaCliente::Cadastro,
                     QStringLiteral("EditCNPJ"));
    c.define(QStringLiteral("IND_IE_DEST"),
             IndicadorIEDestinatario(c.indicadorIE, c.texto(QStringLiteral("INSC_ESTAD"))));
    if (c.texto(QStringLiteral("NOME")).trimmed().isEmpty())
        return falha(QStringLiteral("Campo Nome deve ser preenchido."), MessageKind::Information,
                     PaginaCliente::Cadastro, QStringLiteral("KvDBEditNOMEPF"));
    if (auto f = checaNome(c, ctx))
        return f;
    // The password is asked only after a Yes, and a logged-in supervisor is asked as well.
    if (!c.novo() && VendedorAlterado(c)) {
        if (!ctx.interacao->pergunta(QStringLiteral("Confirma a alteração do vendedor do cliente?"),
                                     QStringLiteral("Atenção"), false) ||
            !ctx.interacao->senhaSupervisor())
            return parada();
    }
    if (auto f = checaEndereco(c, ctx))
        return f;
    avisaEmails(c, ctx);
    if (auto f = checaDadosPessoais(c, ctx))
        return f;
    // The dialogue has already been shown, so this stop only leads the user to the field.
    if (!ValidaInscricaoEstadualCliente(c, ctx))
        return parada(PaginaCliente::Cadastro, QStringLiteral("KvDBEditIE"));
    if (auto f = checaDatasCadastro(c, ctx))
        return f;
    if (auto f = checaCondicoesComerciais(c, ctx))
        return f;
    // Read from adicional, which CarregaCliente fills from TB_CLI_ADICIONAL. Empty passes;
    // otherwise only the length counts, so "1234" is refused and "12345" accepted.
    const QString idEstrangeiro = c.adicional.value(QStringLiteral("ID_ESTRANG")).toString().trimmed();
    if (!idEstrangeiro.isEmpty() && idEstrangeiro.size() < 5)
        return falha(QStringLiteral("ID Estrangeiro deve ter pelo menos 5 dígitos."), MessageKind::Warning,
                     PaginaCliente::DadosAdicionais, QStringLiteral("KvDBEditID_ESTRANG"));
    // Only a billing address inserted or altered needs a street; a row in another state passes
    // even when the street is blank.
    if ((c.estadoCobranca == EstadoLinhaCliente::Inserida ||
         c.estadoCobranca == EstadoLinhaCliente::Alterada) &&
        c.cobranca.logradouro.trimmed().isEmpty())
        return falha(QStringLiteral("Informe o endereço de cobrança ou clique em excluir."),
                     MessageKind::Warning, PaginaCliente::EnderecosAdicionais,
                     QStringLiteral("KvDBEditCEPCobr"));
    const QString suframa = c.texto(QStringLiteral("INSC_SUFRAMA")).trimmed();
    if (!suframa.isEmpty() && !ValidaInscricaoSuframa(suframa))
        return falha(QStringLiteral("Campo Insc. SUFRAMA inválido."), MessageKind::Warning,
                     PaginaCliente::DadosAdicionais, QStringLiteral("KvDBEditINSC_SUFRAMA"));
    return std::nullopt;
}

} // namespace tavil::backoffice
