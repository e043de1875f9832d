namespace Vorn::Tools {
}
